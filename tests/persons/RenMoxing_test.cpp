/*
 * Checks how a person's model is assembled from a nine-character code. RenMoxingCode splits the
 * code into part names and two proportions, RenMoxing loads the skeleton with its head, body and
 * legs, and HechengRen merges those parts into one skinned mesh on the skeleton. SCRenMoxing sits
 * on top: its sliders rewrite the code and change the model to match. The art has to be registered
 * before anything is loaded, so the fixtures do that first.
 */
#include "persons/RenMoxing.h"

#include <gtest/gtest.h>

#include "engine/Model.h"
#include "engine/Physics.h"
#include "engine/Prefs.h"
#include "persons/HechengRen.h"
#include "persons/RenArt.h"
#include "persons/RenMoxingCode.h"
#include "persons/SCRenMoxing.h"
#include "support/GameTest.h"

namespace {

// Clears the shared resources before and after each test, so that nothing one test loaded reaches
// the next. EnsureRegistered comes after the first clear, which leaves the art in place when the
// test body starts.
class RenMoxingTest : public testsupport::GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        engine::Resources::GO().Clear();
        RenArt::EnsureRegistered();
    }
    void TearDown() override {
        engine::Resources::GO().Clear();
        GameTest::TearDown();
    }
    /// A part with n sub-meshes of 64 x 64 textures bound to the given bones.
    static engine::SkinnedMeshRenderer* Part(const std::string& name, int n, std::vector<std::string> bones) {
        auto* ob = engine::GameObject::Create(name);
        auto* smr = ob->AddComponent<engine::SkinnedMeshRenderer>();
        smr->sharedMesh = std::make_shared<engine::Mesh>();
        for (int i = 0; i < n; ++i) {
            // Two opposite corners of the full texture. After packing they turn into the two
            // corners of that texture's cell, which makes its place in the atlas easy to read.
            smr->sharedMesh->subMeshes.push_back({{{0, 0}, {1, 1}}});
            auto m = std::make_shared<engine::Material>();
            m->mainTexture = std::make_shared<engine::Texture>(
                engine::Texture{name + std::to_string(i), 64, 64, false, {}});
            smr->materials.push_back(m);
        }
        // The bones are made as children of the part itself, with the names used in the skeleton.
        // The merge has to swap them for the skeleton's own bones, because the parts do not stay.
        for (auto& b : bones) smr->bones.emplace_back(engine::GameObject::Create(b, ob));
        return smr;
    }
};

TEST_F(RenMoxingTest, CodesNameTheirPartsAndProportions) {
    // The letter is followed by two digits each for head, body and legs, then one for height and
    // one for head size. A leading zero is dropped, so 01 names MT1 while 99 names MS99.
    auto c = RenMoxingCode::Parse("M01999911");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->tou, "MT1");
    EXPECT_EQ(c->shenti, "MS99");
    EXPECT_EQ(c->xia, "MX99");
    // Each step of height adds 0.035 and each step of head size 0.042, starting from 1. Digit 9
    // therefore gives 1 + 9 * 0.035 = 1.315 and 1 + 9 * 0.042 = 1.378.
    EXPECT_FLOAT_EQ(RenMoxingCode::ShengaoScale(c->shengao), 1.035f);
    EXPECT_FLOAT_EQ(RenMoxingCode::ToudaxiaoScale(c->toudaxiao), 1.042f);
    EXPECT_FLOAT_EQ(RenMoxingCode::ShengaoScale(9), 1.315f);
    EXPECT_FLOAT_EQ(RenMoxingCode::ToudaxiaoScale(9), 1.378f);
    EXPECT_EQ(RenMoxingCode::Parse("M91010100")->tou, "MT91");
    EXPECT_EQ(RenMoxingCode::PartName("F", 'S', "05"), RenMoxingCode::PartName("F", 'S', "5"));
    // The way back to a code pads the number to two digits, which keeps every code nine characters
    // long.
    EXPECT_EQ(RenMoxingCode::PartDigits("MT5"), "05");
    EXPECT_EQ(RenMoxingCode::PartDigits("FS13"), "13");
    for (const char* bad : {"", "M0199991", "M019999111", "M01A99911", "901999911"})
        EXPECT_FALSE(RenMoxingCode::Parse(bad)) << bad;
}

TEST_F(RenMoxingTest, SevenSubMeshesMergeIntoOneWithASevenTextureAtlas) {
    auto* skel = engine::Resources::GO().Instantiate("Ren/MA0");
    // The four head textures come first in the merged order, so the body is entry 4 and the legs
    // are entries 5 and 6.
    auto* head = Part("head", 4, {"Bip001 Head", "NoSuchBone"});
    auto* body = Part("body", 1, {"Bip001 Spine"});
    auto* legs = Part("legs", 2, {"Bip001 L Thigh", "Bip001 R Thigh"});
    HechengRen::GO().CombineObject(skel, {head, body, legs}, true);
    auto* smr = skel->GetComponent<engine::SkinnedMeshRenderer>();
    ASSERT_TRUE(smr);
    ASSERT_EQ(smr->sharedMesh->subMeshes.size(), 1u);
    // Seven sub-meshes with two corners each.
    EXPECT_EQ(smr->sharedMesh->subMeshes[0].uv.size(), 14u);
    ASSERT_EQ(smr->materials.size(), 1u);
    EXPECT_EQ(smr->materials[0]->shader, "Mobile/Diffuse");
    EXPECT_EQ(smr->materials[0]->mainTexture->width, 256);
    EXPECT_TRUE(smr->materials[0]->mainTexture->mipmaps);
    // the bones are the skeleton's own namesakes; a bone without one adds nothing
    ASSERT_EQ(smr->bones.size(), 4u);
    EXPECT_EQ(smr->bones[0].get(), skel->FindDescendant("Bip001 Head"));
    EXPECT_EQ(smr->bones[3].get(), skel->FindDescendant("Bip001 R Thigh"));
    // entry 4 (the body) lies in the fifth 64 x 64 cell of the 256 atlas: row 1, column 0
    auto& uv = smr->sharedMesh->subMeshes[0].uv;
    // With two corners per entry, entry 4 owns uv[8] and uv[9]. Its cell starts at 0 and 64 pixels
    // and ends at 64 and 128, which divided by 256 gives 0, 0.25, 0.25 and 0.5.
    EXPECT_FLOAT_EQ(uv[8].x, 0.0f);
    EXPECT_FLOAT_EQ(uv[8].y, 0.25f);
    EXPECT_FLOAT_EQ(uv[9].x, 0.25f);
    EXPECT_FLOAT_EQ(uv[9].y, 0.5f);
    // the parts keep their own coordinates for the next person
    EXPECT_FLOAT_EQ(body->sharedMesh->subMeshes[0].uv[1].x, 1.0f);
    // merging again replaces the renderer instead of adding one
    HechengRen::GO().CombineObject(skel, {body}, true);
    EXPECT_EQ(skel->GetComponents<engine::SkinnedMeshRenderer>().size(), 1u);
}

TEST_F(RenMoxingTest, WithoutCombiningEveryMaterialStays) {
    auto* skel = engine::Resources::GO().Instantiate("Ren/FA0");
    // Without combining, the sub-meshes are lined up and keep their materials one to one: 2 + 1 =
    // 3 of each.
    HechengRen::GO().CombineObject(skel, {Part("a", 2, {}), Part("b", 1, {})}, false);
    auto* smr = skel->GetComponent<engine::SkinnedMeshRenderer>();
    EXPECT_EQ(smr->sharedMesh->subMeshes.size(), 3u);
    EXPECT_EQ(smr->materials.size(), 3u);
}

TEST_F(RenMoxingTest, AtlasGrowsWhenTheTexturesDoNotFit) {
    std::vector<std::shared_ptr<const engine::Texture>> t;
    // Three textures of 200 x 200 need 120000 pixels, but 256 x 256 offers 65536, and no two of
    // them fit side by side in it. The packer has to go beyond the size it was given.
    for (int i = 0; i < 3; ++i)
        t.push_back(std::make_shared<engine::Texture>(engine::Texture{"t", 200, 200, false, {}}));
    auto p = engine::PackTextures(t, 256, true);
    EXPECT_GE(p.atlas->width * p.atlas->height, 3 * 200 * 200);
    for (size_t i = 0; i < 3; ++i)
        for (size_t j = i + 1; j < 3; ++j) {
            auto& a = p.rects[i];
            auto& b = p.rects[j];
            // Two rectangles are apart when one ends at or before the start of the other on at
            // least one axis; sharing an edge is allowed.
            bool apart = a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y ||
                         b.y + b.height <= a.y;
            EXPECT_TRUE(apart) << i << " " << j;
        }
}

TEST_F(RenMoxingTest, AModelFromACodeCarriesItsPartsProportionsAndWeapon) {
    // Reads as head 1, body 2, legs 3, height 4 and head size 5, hence the scales 1 + 4 * 0.035 =
    // 1.14 and 1 + 5 * 0.042 = 1.21.
    RenMoxing m("F01020345");
    ASSERT_TRUE(m.Instance);
    EXPECT_EQ(m.skeleton, "FA0");
    EXPECT_EQ(m.equipment_Tou, "FT1");
    EXPECT_EQ(m.equipment_Shenti, "FS2");
    EXPECT_EQ(m.equipment_Xia, "FX3");
    EXPECT_FLOAT_EQ(m.ShengaoGJ->localScale.x, 1.14f);
    EXPECT_FLOAT_EQ(m.ToudaxiaoGJ->localScale.z, 1.21f);
    EXPECT_FLOAT_EQ(m.Instance->GetComponent<engine::Collider>()->height, 1.0f);  // the code sets bones only
    // Unlike the constructor, this call also changes the collider's height.
    m.ChangeShengao(1.2f);
    EXPECT_FLOAT_EQ(m.Instance->GetComponent<engine::Collider>()->height, 1.2f);
    EXPECT_TRUE(m.atr);
    EXPECT_EQ(engine::GameObject::Find("FT1"), nullptr);  // the loaded parts are gone at once
    m.ChangeWeapon("GJ17");
    ASSERT_TRUE(m.WeaponInstance);
    EXPECT_EQ(m.WeaponInstance->parent(), m.WuqiPT.get());
    EXPECT_FLOAT_EQ(m.WeaponInstance->localRotationX, 90.0f);
    // This handle turns false once its object is destroyed. Destruction takes effect with the next
    // frame, so the check has to wait for Frames(1).
    auto first = m.WeaponInstance;
    m.ChangeWeapon("J16");
    EXPECT_FLOAT_EQ(m.WeaponInstance->localRotationX, 0.0f);
    Frames(1);
    EXPECT_FALSE(first);  // the previous weapon is destroyed
    m.ChangeBuwei(ZERenBuwei::Tou, "FT5", true);
    EXPECT_EQ(m.equipment_Tou, "FT5");
    // The value None matches no part, so the call leaves the model as it was.
    m.ChangeBuwei(ZERenBuwei::None, "FT9", true);
    EXPECT_EQ(m.equipment_Tou, "FT5");
    // A code that cannot be parsed leaves Instance empty, so callers have to test it before use.
    RenMoxing bad("X1");
    EXPECT_FALSE(bad.Instance);
}

TEST_F(RenMoxingTest, FromPartsMountsTheWeaponWithoutProportions) {
    // Part names carry no height or head size, so the bones keep a scale of 1.
    RenMoxing m("SM1", "D28", "MT1", "MS2", "MX1");
    ASSERT_TRUE(m.Instance);
    EXPECT_EQ(m.WeaponInstance->name(), "D28");
    EXPECT_FLOAT_EQ(m.ShengaoGJ->localScale.x, 1.0f);
}

TEST_F(RenMoxingTest, TheSpinnerTurnsEveryFrame) {
    auto* ob = engine::GameObject::Create("spin");
    ob->AddComponent<JueseXuanzhuan>();
    Frames(10);
    // Ten frames add up to 6.0, or 0.6 a frame; the tolerance covers the rounding of the repeated
    // additions.
    EXPECT_NEAR(ob->localRotationZ, 6.0f, 1e-4f);
}

}  // namespace

namespace {

class SCRenMoxingTest : public RenMoxingTest {
  protected:
    // Builds the panel by hand. Every slider and input field must be assigned before the frame
    // runs, since Start already uses them to show the first code.
    SCRenMoxing* Panel() {
        auto* ob = engine::GameObject::Create("SCRenMoxing");
        auto* p = ob->AddComponent<SCRenMoxing>();
        auto slider = [&](const char* n) {
            auto* s = engine::GameObject::Create(n, ob)->AddComponent<engine::UiSlider>();
            s->setWholeNumbers(true);
            // Covers the one-digit proportions. For the parts, the panel replaces it with the last
            // index of its own list.
            s->setMaxValue(9);
            return s;
        };
        p->SLTou = slider("Tou");
        p->SLShenti = slider("Shenti");
        p->SLXia = slider("Xia");
        p->SLShengao = slider("Shengao");
        p->SLToudaxiao = slider("Toudaxiao");
        p->IFShuchu = engine::GameObject::Create("Shuchu", ob)->AddComponent<engine::UiInputField>();
        p->IFWuqi = engine::GameObject::Create("Wuqi", ob)->AddComponent<engine::UiInputField>();
        Frames(1);  // Start opens the man's code
        return p;
    }
};

TEST_F(SCRenMoxingTest, OpensTheMansCodeAndRebuildsTheCodeAsTheSlidersMove) {
    SCRenMoxing* p = Panel();
    EXPECT_EQ(p->MWaiId, "M01999911");
    EXPECT_EQ(p->sex, "SM1");
    EXPECT_EQ(p->IFShuchu->text(), "M01999911");
    EXPECT_EQ(p->SLTou->maxValue(), 32.0f);  // 33 heads of a man
    ASSERT_TRUE(p->ren && p->ren->Instance);
    EXPECT_EQ(p->ren->equipment_Shenti, "MS99");
    // A part slider holds a position in the list of parts and not a part number: position 31 is
    // MT91, which goes into the code as 91.
    p->SLTou->Drag(31);  // MT91
    EXPECT_EQ(p->IFShuchu->text(), "M91999911");
    EXPECT_EQ(p->ren->equipment_Tou, "MT91");
}

TEST_F(SCRenMoxingTest, AWomansCodeWithItsHeightMoved) {
    // Stored before BtnWoman is pressed, because that is when the woman's code is opened.
    engine::Prefs::SetString("FSetId", "F01020311");
    SCRenMoxing* p = Panel();
    p->BtnWoman();
    EXPECT_EQ(p->sex, "SF1");
    EXPECT_EQ(p->SLShenti->maxValue(), 12.0f);
    EXPECT_FLOAT_EQ(p->ren->ShengaoGJ->localScale.x, 1.0f);  // proportions are not applied on opening
    // Height is the eighth character, so the code changes from F01020311 to F01020341. Moving the
    // slider also applies the scale, 1 + 4 * 0.035 = 1.14, which opening the code had left at 1.
    p->SLShengao->Drag(4);
    EXPECT_EQ(p->IFShuchu->text(), "F01020341");
    EXPECT_FLOAT_EQ(p->ren->ShengaoGJ->localScale.x, 1.14f);
    p->BtnWuqi();  // an empty field changes nothing
    EXPECT_FALSE(p->ren->WeaponInstance);
    p->IFWuqi->setText("GJ17");
    p->BtnWuqi();
    ASSERT_TRUE(p->ren->WeaponInstance);
    EXPECT_EQ(p->wuqiS, "GJ17");
}

}  // namespace
