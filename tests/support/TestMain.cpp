// The test program's start: the same start-up registrations the game makes, then every test.
#include <gtest/gtest.h>

#include "engine/BackgroundWriter.h"
#include "start/GameStart.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    gamestart::Install();
    int rc = RUN_ALL_TESTS();
    engine::BackgroundWriter::Stop();
    return rc;
}
