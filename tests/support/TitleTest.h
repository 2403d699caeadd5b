#pragma once
// The title scene over the built game database: the hub of the first scene, the title loaded
// beside it through the hub, a fixed wall clock, and helpers that press the title's controls by
// name as the player would.
#include <gtest/gtest.h>

#include <string>

#include "data/CunD.h"
#include "data/LinS.h"
#include "engine/Time.h"
#include "engine/UiDriver.h"
#include "scenes/SceneMangerFun.h"
#include "support/GameTest.h"
#include "title/Denglu.h"

namespace testsupport {

class TitleTest : public GameTest {
  protected:
    void SetUp() override;
    void TearDown() override;
    /// Loads the title through the hub and waits until its controller has started.
    Denglu& OpenTitle();
    /// Leaves the title for the overworld's stand-in and back, as after a death (a fresh controller).
    Denglu& ReopenTitle();
    /// Clicks a control by path; fails the test when the player could not.
    void Click(const std::string& path);
    void Toggle(const std::string& path, bool on);
    void Type(const std::string& path, const std::string& text);
    std::string Read(const std::string& path);
    /// Opens the new-role panel, names the role and its sect, picks the talents (ids).
    void NewRole(const std::string& name = "林秋白", const std::vector<int>& talents = {});
    /// NewRole, then the create button, without the opening event.
    void CreateWorld(const std::string& name = "林秋白", const std::vector<int>& talents = {});
    /// The id of the first talent of a quality the offer lists.
    int TalentOf(ZEPinzhi q, int skip = 0);
    /// Whether some notice shown so far has exactly this text; the last notice's text.
    bool Told(const std::string& text) const;
    std::string LastTold() const;
    /// Fixes the wall clock at a day of the month (December 2026).
    void SetDay(int day);

    SceneMangerFun& smf() { return *smf_; }
    Denglu& title() { return *static_cast<Denglu*>(smf_->DengluCS.get()); }

    std::unique_ptr<FixtureDb> db_;
    SceneMangerFun* smf_ = nullptr;
};

}  // namespace testsupport
