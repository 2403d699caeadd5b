// The diagnostic log: what a crash leaves in it, and what the next start keeps of it.
#include "engine/Log.h"

#include <gtest/gtest.h>

#include "engine/Paths.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class LogTest : public testsupport::EngineTest {
  protected:
    std::filesystem::path LogFile(const char* name = "vanto.log") const { return dataDir->path() / name; }
    std::string Text(const char* name = "vanto.log") const {
        return Paths::ReadFile(LogFile(name)).value_or("");
    }
    void TearDown() override {
        Log::Close();
        EngineTest::TearDown();
    }
};

}  // namespace

TEST_F(LogTest, EveryLineIsInTheFileAtOnce) {
    // A process killed right after writing a line must leave that line behind: nothing waits in
    // a buffer for a warning or for the end of the run.
    Log::Init(dataDir->path());
    Log::Info("day 41 saved");
    EXPECT_NE(Text().find("info day 41 saved"), std::string::npos);
    Log::Debug("below the default level");
    EXPECT_EQ(Text().find("below the default level"), std::string::npos);
}

TEST_F(LogTest, TheNextStartKeepsThePreviousRunsLog) {
    Log::Init(dataDir->path());
    Log::Info("first run");
    Log::Init(dataDir->path());  // again in the same run: nothing is moved
    Log::Info("still the first run");
    Log::Close();

    Log::Init(dataDir->path());  // the next run
    Log::Info("second run");
    EXPECT_NE(Text("vanto.log.1").find("first run"), std::string::npos);
    EXPECT_NE(Text("vanto.log.1").find("still the first run"), std::string::npos);
    EXPECT_EQ(Text().find("first run"), std::string::npos);
    EXPECT_NE(Text().find("second run"), std::string::npos);
    Log::Close();

    // Only the one run before is kept, and a run that logged nothing does not push it out.
    Log::Init(dataDir->path());  // a third run, silent
    Log::Close();
    Log::Init(dataDir->path());
    EXPECT_NE(Text("vanto.log.1").find("second run"), std::string::npos);
}
