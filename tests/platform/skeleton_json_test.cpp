// Reading skeleton files: the sample as authored, and damaged or inconsistent
// files turned away with one clear error line instead of a crash.
#include <gtest/gtest.h>

#include "engine/Resources.h"
#include "platform/SampleSkeleton.h"
#include "platform/skeleton/Skeleton.h"
#include "support/TestScene.h"

using platform::skeleton::BoneProperty;
using platform::skeleton::CurveType;
using platform::skeleton::SkeletonJson;

// Compares what the reader returns with the sample fixture, from bones to animations. Bone, slot
// and timeline counts are asserted before a fixed index is used, so a reader that drops an entry
// fails the test instead of reading past the end.
TEST(SkeletonJson, ReadsEveryPartOfTheSample) {
    auto data = testsupport::LoadSample();
    ASSERT_TRUE(data);
    EXPECT_EQ(data->name, "sample");
    ASSERT_EQ(data->bones.size(), 6u);
    // A parent is held as an index into bones, so it is compared with an index and not with a
    // name.
    EXPECT_EQ(data->bones[data->FindBoneIndex("EYE CTRL")].parent, data->FindBoneIndex("head"));
    EXPECT_EQ(data->FindBone("arm")->scaleX, 2);
    ASSERT_EQ(data->slots.size(), 6u);
    EXPECT_EQ(data->slots[5].name, "mouth");
    EXPECT_EQ(data->slots[4].attachmentName, "");
    std::vector<std::string> skins;
    for (const auto& s : data->skins) skins.push_back(s->Name());
    // The comparison includes the order of the skins, so a reader that sorts them fails here.
    EXPECT_EQ(skins, (std::vector<std::string>{"default", "test", "default clothes", "Clothes1", "Clothes2"}));

    // A skin finds its attachments by slot index and name, so the slot name has to be resolved
    // first. Slot and attachment happen to share the name arm.
    auto arm = data->FindSkin("test")->GetAttachment(data->FindSlotIndex("arm"), "arm");
    ASSERT_NE(arm, nullptr);
    EXPECT_EQ(arm->Sprite()->rect, (engine::Rect{150, 0, 20, 80}));
    EXPECT_EQ(arm->Sprite()->pivot, (engine::Vector2{0.5f, 0}));
    // The rotation belongs to the placement and not to the sprite, which holds the rect, the pivot
    // and the scale in pixels per unit.
    EXPECT_EQ(arm->Placement().rotation, 90);
    EXPECT_EQ(data->FindSkin("Clothes1")->GetAttachment(data->FindSlotIndex("body"), "body")->Sprite()->pixelsPerUnit,
              50);

    const auto* idle = data->FindAnimation("idle 1");
    ASSERT_NE(idle, nullptr);
    EXPECT_EQ(idle->duration, 4);
    ASSERT_EQ(idle->boneTimelines.size(), 1u);
    EXPECT_EQ(idle->boneTimelines[0].property, BoneProperty::Rotate);
    EXPECT_EQ(idle->boneTimelines[0].keys[0].curve.type, CurveType::Bezier);
    // Without "duration" an animation lasts until its last key.
    EXPECT_EQ(data->FindAnimation("laughing")->duration, 1);
    EXPECT_EQ(data->FindAnimation("laughing")->boneTimelines.size(), 2u);
}

TEST(SkeletonJson, LoadsByResourcePathAndReportsAMissingOne) {
    testsupport::TestScene t;
    engine::Resources resources(SALON_TEST_FIXTURES);
    auto reader = testsupport::SampleReader();
    // Resource paths are given without a file extension. A missing file yields null and an error
    // that names the path as it was asked for; t is made first so that its log is there to catch
    // it.
    EXPECT_TRUE(reader.Load(resources, "skeleton/sample"));
    EXPECT_FALSE(reader.Load(resources, "skeleton/customer99"));
    EXPECT_TRUE(t.log.Contains(engine::Log::Level::Error, "Skeleton data skeleton/customer99: not found"));
}

// A lost texture does not make the file damaged: Read still returns the data. Both attachments
// name the same texture, one with a rect and one without, and the log gets a single warning for
// the two. A rect outside a texture that does exist is refused, as a damaged case below shows.
TEST(SkeletonJson, AMissingTextureIsAWarningAndItsAttachmentDrawsNothing) {
    testsupport::TestScene t;
    auto data = testsupport::SampleReader().Read(R"({
        "bones": [{"name": "root"}],
        "slots": [{"name": "s", "bone": "root", "attachment": "a"}],
        "skins": [{"name": "default", "attachments": {"s": {
            "a": {"texture": "lost", "rect": [0, 0, 10, 10]},
            "b": {"texture": "lost"}}}}]})",
                                                 "lost.json");
    ASSERT_TRUE(data);
    EXPECT_EQ(t.log.Count("no texture \"lost\""), 1);
    platform::skeleton::Skeleton skeleton(data);
    // The slot still holds attachment a, so a non-null attachment is no proof that there is
    // something to draw; Drawable tells.
    ASSERT_NE(skeleton.FindSlot("s")->GetAttachment(), nullptr);
    EXPECT_FALSE(skeleton.FindSlot("s")->GetAttachment()->Drawable());
}

// One damaged file and the error it has to cause. The pointers are not owned; the rows below fill
// them with string literals, which last for the whole program.
struct DamagedCase {
    // Becomes the last part of the test name, so it has to be unique and made of letters, digits
    // and underscores.
    const char* name;
    const char* text;
    // The error line after its "Skeleton data broken.json: " prefix. Where a place is given, list
    // entries go by index and members by name: skins[0].attachments.face.a.rect is attachment a on
    // slot face in the first skin. Inside an animation the path starts from its name, as in
    // animation "nod".bones.head.rotate[2].time for the third key.
    const char* error;
    // GoogleTest finds this by argument lookup and prints the name; without it a failure would
    // show the raw bytes of the struct.
    friend void PrintTo(const DamagedCase& c, std::ostream* os) { *os << c.name; }
};

class DamagedFiles : public testing::TestWithParam<DamagedCase> {};

// A refused file gives null and one error line, so the reader has to stop at the first problem it
// reports. Lines of other levels are not counted.
TEST_P(DamagedFiles, AreRefusedWithOneErrorLine) {
    const DamagedCase& c = GetParam();
    testsupport::TestScene t;
    EXPECT_EQ(testsupport::SampleReader().Read(c.text, "broken.json"), nullptr);
    int errors = 0;
    for (const auto& line : t.log.Lines()) errors += line.level == engine::Log::Level::Error;
    EXPECT_EQ(errors, 1);
    EXPECT_TRUE(t.log.Contains(engine::Log::Level::Error, std::string("Skeleton data broken.json: ") + c.error))
        << (t.log.Lines().empty() ? std::string("no log line") : t.log.Lines().back().text);
}

// The undamaged part of many files below, so that the error comes from what a case adds. These are
// macros because the pieces join as adjacent string literals, which a constant could not do. They
// hold members without the outer braces, which a case adds itself. root gets index 0 and head
// index 1.
#define BONES R"("bones": [{"name": "root"}, {"name": "head", "parent": "root"}])"
// Needs BONES in the same file: face sits on head, and without that bone a case would end with an
// unknown bone error.
#define SLOTS R"("slots": [{"name": "face", "bone": "head"}])"

// Some rows turn on a limit. Parents are looked up among the bones read so far, so a later bone
// and the bone itself are both unknown. 1e39 fits a double but not a float, whose limit is about
// 3.4e38, and is not finite; 1e999 overflows the double too, so the parser refuses the text as a
// whole. Key times have to grow strictly: 0.25 after 0.5 fails, and so does 0.5 after 0.5. A first
// control point at x 1.5 lies outside 0..1, and a duration of 0.5 is shorter than the last key at
// 1.
INSTANTIATE_TEST_SUITE_P(
    SkeletonJson, DamagedFiles,
    testing::Values(
        DamagedCase{"not_json", R"({"bones": [{"name": "root"})", "not valid JSON"},
        DamagedCase{"nan_literal", R"({"bones": [{"name": "root", "x": NaN}]})", "not valid JSON"},
        DamagedCase{"empty_file", "", "not valid JSON"}, DamagedCase{"not_an_object", "[1, 2]", "file: not an object"},
        DamagedCase{"bones_not_a_list", R"({"bones": {"name": "root"}})", "file.bones: not a list"},
        DamagedCase{"unknown_parent", R"({"bones": [{"name": "root"}, {"name": "head", "parent": "neck"}]})",
                    "bones[1].parent: unknown bone \"neck\""},
        DamagedCase{"parent_listed_later", R"({"bones": [{"name": "head", "parent": "root"}, {"name": "root"}]})",
                    "bones[0].parent: unknown bone \"root\""},
        DamagedCase{"own_parent", R"({"bones": [{"name": "root", "parent": "root"}]})",
                    "bones[0].parent: unknown bone \"root\""},
        DamagedCase{"bone_without_name", R"({"bones": [{"x": 1}]})", "bones[0].name: missing"},
        DamagedCase{"bone_with_empty_name", R"({"bones": [{"name": ""}]})", "bones[0].name: empty"},
        DamagedCase{"second_bone_of_a_name", R"({"bones": [{"name": "root"}, {"name": "root"}]})",
                    "bones[1]: second bone named \"root\""},
        DamagedCase{"number_as_text", R"({"bones": [{"name": "root", "rotation": "90"}]})",
                    "bones[0].rotation: not a number"},
        DamagedCase{"number_too_large", R"({"bones": [{"name": "root", "x": 1e39}]})",
                    "bones[0].x: not a finite number"},
        DamagedCase{"number_overflowing", R"({"bones": [{"name": "root", "y": 1e999}]})", "not valid JSON"},
        DamagedCase{"slot_on_missing_bone",
                    R"({"bones": [{"name": "root"}], "slots": [{"name": "face", "bone": "head"}]})",
                    "slots[0].bone: unknown bone \"head\""},
        DamagedCase{"bad_colour",
                    "{" BONES ", "
                    R"("slots": [{"name": "face", "bone": "head", "color": "ff00zz"}]})",
                    "slots[0].color: not hexadecimal"},
        DamagedCase{"skin_for_missing_slot",
                    "{" BONES ", " SLOTS ", "
                    R"("skins": [{"name": "test", "attachments": {"hat": {}}}]})",
                    "skins[0].attachments.hat: unknown slot \"hat\""},
        DamagedCase{"attachment_without_texture",
                    "{" BONES ", " SLOTS ", "
                    R"("skins": [{"name": "test", "attachments": {"face": {"a": {}}}}]})",
                    "skins[0].attachments.face.a.texture: missing"},
        DamagedCase{"rect_outside_texture",
                    "{" BONES ", " SLOTS ", "
                    R"("skins": [{"name": "test", "attachments": {"face": {"a": )"
                    R"({"texture": "atlas", "rect": [200, 0, 100, 10]}}}}]})",
                    "skins[0].attachments.face.a.rect: outside its texture"},
        DamagedCase{
            "zero_pixels_per_unit",
            "{" BONES ", " SLOTS ", "
            R"("skins": [{"name": "test", "attachments": {"face": {"a": {"texture": "atlas", "pixelsPerUnit": 0}}}}]})",
            "skins[0].attachments.face.a.pixelsPerUnit: not above 0"},
        DamagedCase{"second_skin_of_a_name",
                    "{" BONES ", " SLOTS ", "
                    R"("skins": [{"name": "test"}, {"name": "test"}]})",
                    "skins[1]: second skin named \"test\""},
        DamagedCase{"key_out_of_order",
                    "{" BONES ", "
                    R"("animations": [{"name": "nod", "bones": {"head": {"rotate": [
                        {"time": 0, "angle": 0}, {"time": 0.5, "angle": 5}, {"time": 0.25, "angle": 0}]}}}]})",
                    "animation \"nod\".bones.head.rotate[2].time: not after the key before it"},
        DamagedCase{"two_keys_at_one_time",
                    "{" BONES ", "
                    R"("animations": [{"name": "nod", "bones": {"head": {"translate": [
                        {"time": 0.5, "x": 0}, {"time": 0.5, "x": 1}]}}}]})",
                    "animation \"nod\".bones.head.translate[1].time: not after the key before it"},
        DamagedCase{"key_before_zero",
                    "{" BONES ", "
                    R"("animations": [{"name": "nod", "bones": {"head": {"rotate": [{"time": -1}]}}}]})",
                    "animation \"nod\".bones.head.rotate[0].time: before 0"},
        DamagedCase{"key_without_time",
                    "{" BONES ", "
                    R"("animations": [{"name": "nod", "bones": {"head": {"scale": [{"x": 2}]}}}]})",
                    "animation \"nod\".bones.head.scale[0].time: missing"},
        DamagedCase{"no_keys",
                    "{" BONES ", "
                    R"("animations": [{"name": "nod", "bones": {"head": {"rotate": []}}}]})",
                    "animation \"nod\".bones.head.rotate: not a list of keys"},
        DamagedCase{"timeline_for_missing_bone",
                    "{" BONES ", "
                    R"("animations": [{"name": "nod", "bones": {"neck": {"rotate": [{"time": 0}]}}}]})",
                    "animation \"nod\".bones.neck: unknown bone \"neck\""},
        DamagedCase{"unknown_timeline",
                    "{" BONES ", "
                    R"("animations": [{"name": "nod", "bones": {"head": {"shear": [{"time": 0}]}}}]})",
                    "animation \"nod\".bones.head: unknown timeline \"shear\""},
        DamagedCase{
            "timeline_for_missing_slot",
            "{" BONES ", " SLOTS ", "
            R"("animations": [{"name": "blink", "slots": {"eyes": {"attachment": [{"time": 0, "name": null}]}}}]})",
            "animation \"blink\".slots.eyes: unknown slot \"eyes\""},
        DamagedCase{"attachment_key_without_name",
                    "{" BONES ", " SLOTS ", "
                    R"("animations": [{"name": "blink", "slots": {"face": {"attachment": [{"time": 0}]}}}]})",
                    "animation \"blink\".slots.face.attachment[0].name: missing"},
        DamagedCase{"bezier_running_backwards",
                    "{" BONES ", "
                    R"("animations": [{"name": "nod", "bones": {"head": {"rotate": [
                        {"time": 0, "curve": [1.5, 0, 0.5, 1]}, {"time": 1}]}}}]})",
                    "animation \"nod\".bones.head.rotate[0].curve: control point x outside 0..1"},
        DamagedCase{"unknown_curve",
                    "{" BONES ", "
                    R"("animations": [{"name": "nod", "bones": {"head": {"rotate": [
                        {"time": 0, "curve": "bouncy"}, {"time": 1}]}}}]})",
                    "animation \"nod\".bones.head.rotate[0].curve: unknown curve \"bouncy\""},
        DamagedCase{"duration_before_last_key",
                    "{" BONES ", "
                    R"("animations": [{"name": "nod", "duration": 0.5, "bones": {"head": {"rotate": [
                        {"time": 0}, {"time": 1}]}}}]})",
                    "animation \"nod\".duration: shorter than its last key"},
        DamagedCase{"second_animation_of_a_name",
                    "{" BONES ", "
                    R"("animations": [{"name": "nod"}, {"name": "nod"}]})",
                    "animations[1]: second animation named \"nod\""}),
    [](const testing::TestParamInfo<DamagedCase>& info) { return std::string(info.param.name); });

#undef BONES
#undef SLOTS
