#include "engine/Services.h"

#include <gtest/gtest.h>

namespace {

struct Hud {
    virtual ~Hud() = default;
};
struct Clock {
    virtual ~Clock() = default;
};

TEST(Services, EachInterfaceHasItsOwnSlotAndOnlyTheOwnerWithdrawsIt) {
    engine::Services::ResetAll();
    Hud a, b;
    Clock c;
    EXPECT_EQ(engine::Services::Get<Hud>(), nullptr);
    engine::Services::Set<Hud>(&a);
    engine::Services::Set<Clock>(&c);
    EXPECT_EQ(engine::Services::Get<Hud>(), &a);
    EXPECT_EQ(engine::Services::Get<Clock>(), &c);
    engine::Services::Set<Hud>(&b);    // a newer registration replaces the older
    engine::Services::Clear<Hud>(&a);  // the replaced one going away leaves the newer in place
    EXPECT_EQ(engine::Services::Get<Hud>(), &b);
    engine::Services::Clear<Hud>(&b);
    EXPECT_EQ(engine::Services::Get<Hud>(), nullptr);
    engine::Services::ResetAll();
    EXPECT_EQ(engine::Services::Get<Clock>(), nullptr);
}

}  // namespace
