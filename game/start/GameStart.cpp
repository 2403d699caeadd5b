/*
 * Runs the start-up registrations in one fixed sequence, and separately registers a scene whose
 * builder creates the hub and names the title as its first scene.
 */
#include "start/GameStart.h"

#include "battle/FightHH.h"
#include "engine/SceneManager.h"
#include "persons/FRen.h"
#include "scenes/DaDitu.h"
#include "scenes/PlaceScenes.h"
#include "scenes/SceneMangerFun.h"
#include "start/WorldHub.h"
#include "title/DengluScene.h"
#include "ui/world/OnDuihua.h"
#include "world/FShijian.h"

namespace gamestart {

void Install() {
    FRen::Install();
    FShijian::Install();
    placescenes::Register();
    damap::Register();
    FightHH::Register();
    OneZhuxianText::Install();
    titlescene::Register();
}

void RegisterFirstScene() {
    engine::SceneManager::Register("Main", [](engine::Scene&) {
        // Build calls Install itself, so the registrations are in place before the hub exists.
        SceneMangerFun* smf = worldhub::Build();
        smf->FirstScene = titlescene::kSceneName;
    });
}

}  // namespace gamestart
