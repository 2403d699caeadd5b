/*
 * Finds the scene hub by object name, even while it is inactive.
 */
#include "world/Services.h"

ISceneMangerFun* ISceneMangerFun::Find() {
    engine::GameObject* ob = engine::GameObject::FindIncludingInactive(kObjectName);
    return ob ? ob->GetComponent<ISceneMangerFun>() : nullptr;
}
