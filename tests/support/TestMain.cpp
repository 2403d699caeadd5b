// The test program's start: the same start-up registrations the game makes, then every test.
#include <gtest/gtest.h>

#include "start/GameStart.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    gamestart::Install();
    return RUN_ALL_TESTS();
}
