// Headless commands that open what the world's events open on the HUD, so scripts can reach
// them without playing up to the event: the medicine shop, the companion naming, the tavern
// waiter's tip pages. The keys, buttons and panels themselves are driven by the ordinary
// commands (key, click, type, expect).
#include <fmt/format.h>

#include <string>

#include "ScriptRunner.h"
#include "scenes/SceneMangerFun.h"
#include "scenes/Xuanfu.h"

namespace app {
namespace {

Xuanfu* hud() {
    SceneMangerFun* smf = SceneMangerFun::Find();
    return smf ? static_cast<Xuanfu*>(smf->Xuanfu.get()) : nullptr;
}

ScriptCommand cmdHudShop{"hud-shop", "hud-shop", "open the medicine shop on the HUD, as its event does",
                         [](ScriptContext& cx, const std::string&) -> std::string {
                             Xuanfu* x = hud();
                             if (!x) return "there is no HUD yet (scene or days first)";
                             x->ShowYaoList();
                             cx.frames(1);
                             cx.Say("the medicine shop is open");
                             return {};
                         }};

ScriptCommand cmdHudCompanion{"hud-companion", "hud-companion",
                              "open the naming of the childhood companion, as its event does",
                              [](ScriptContext& cx, const std::string&) -> std::string {
                                  Xuanfu* x = hud();
                                  if (!x) return "there is no HUD yet (scene or days first)";
                                  x->ShowErHuoban();
                                  cx.frames(1);
                                  cx.Say("the companion naming is asked for");
                                  return {};
                              }};

ScriptCommand cmdHudWaiter{"hud-waiter", "hud-waiter N",
                           "show the tavern waiter's tip page N (0 to 2, 99 the last)",
                           [](ScriptContext& cx, const std::string& a) -> std::string {
                               Xuanfu* x = hud();
                               if (!x) return "there is no HUD yet (scene or days first)";
                               int page = 0;
                               try {
                                   size_t used = 0;
                                   page = std::stoi(a, &used);
                                   if (used != a.size()) return "needs a page number";
                               } catch (...) {
                                   return "needs a page number";
                               }
                               x->ShowXiaoer(page);
                               cx.frames(1);
                               cx.Say(fmt::format("asked the waiter for page {}", page));
                               return {};
                           }};

}  // namespace
}  // namespace app
