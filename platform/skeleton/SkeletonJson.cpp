/*
 * Turns JSON text into a SkeletonData, or logs an error and returns null. Load fetches the text;
 * Read parses it and hands the root to a Reader, which fills one SkeletonData section by section,
 * resolving bone and slot names to indices as it goes. Small helpers fetch typed members and call
 * Fail on a wrong kind or value. Fail throws a FileFault carrying the element's path, which
 * SkeletonJson::Read catches, so half-built data is released during unwinding.
 */
#include "platform/skeleton/SkeletonJson.h"

#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "engine/Log.h"

namespace platform::skeleton {

namespace {

using nlohmann::json;

// A fault in the file; `where` says which element ("bones[2].parent").
struct FileFault : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Never returns, so callers can use the value they just checked without an else branch. A message
// reads like: slots[1].bone: unknown bone "arm".
[[noreturn]] void Fail(const std::string& where, const std::string& what) { throw FileFault(where + ": " + what); }

std::string Quote(std::string_view s) {
    std::string quoted;
    quoted.reserve(s.size() + 2);
    quoted.append(1, '"').append(s).append(1, '"');
    return quoted;
}

// Gives null when obj is not an object, too, as nlohmann's find then returns end(). The pointer
// leads into the parsed document and lasts no longer than it.
const json* Member(const json& obj, const char* key) {
    auto it = obj.find(key);
    return it == obj.end() ? nullptr : &*it;
}

// Only an absent key takes the fallback; an explicit null counts as not a number and fails.
float Number(const json& obj, const char* key, float fallback, const std::string& where) {
    const json* v = Member(obj, key);
    if (!v) return fallback;
    if (!v->is_number()) Fail(where + "." + key, "not a number");
    double d = v->get<double>();
    float f = static_cast<float>(d);
    // Both widths are tested because a number can fit a double and still overflow a float: 1e39 is
    // finite as d but infinite as f.
    if (!std::isfinite(d) || !std::isfinite(f)) Fail(where + "." + key, "not a finite number");
    return f;
}

float ElementNumber(const json& v, const std::string& where) {
    if (!v.is_number()) Fail(where, "not a number");
    float f = static_cast<float>(v.get<double>());
    if (!std::isfinite(f)) Fail(where, "not a finite number");
    return f;
}

// Absent and null are treated alike: an error when required, otherwise an empty string. An empty
// string in the file fails only when required.
std::string String(const json& obj, const char* key, const std::string& where, bool required) {
    const json* v = Member(obj, key);
    if (!v || v->is_null()) {
        if (required) Fail(where + "." + key, "missing");
        return {};
    }
    if (!v->is_string()) Fail(where + "." + key, "not a string");
    if (required && v->get_ref<const std::string&>().empty()) Fail(where + "." + key, "empty");
    return v->get<std::string>();
}

const json& Array(const json& obj, const char* key, const std::string& where) {
    // Static because a reference is returned: an absent list must refer to something that outlives
    // the call. Callers then simply loop zero times.
    static const json empty = json::array();
    const json* v = Member(obj, key);
    if (!v) return empty;
    if (!v->is_array()) Fail(where + "." + key, "not a list");
    return *v;
}

const json& Object(const json& obj, const char* key, const std::string& where) {
    static const json empty = json::object();
    const json* v = Member(obj, key);
    if (!v) return empty;
    if (!v->is_object()) Fail(where + "." + key, "not an object");
    return *v;
}

// Needed before members are read: Member finds nothing in a non-object, so a stray number or list
// would otherwise pass as an element made of defaults.
void RequireObject(const json& v, const std::string& where) {
    if (!v.is_object()) Fail(where, "not an object");
}

// "RRGGBB" or "RRGGBBAA" in hexadecimal.
engine::Color ParseColor(const json& obj, const std::string& where) {
    const json* v = Member(obj, "color");
    if (!v) return engine::Color::White();
    std::string at = where + ".color";
    if (!v->is_string()) Fail(at, "not a string");
    const std::string& s = v->get_ref<const std::string&>();
    if (s.size() != 6 && s.size() != 8) Fail(at, "not RRGGBB or RRGGBBAA");
    // Alpha stays 1 when only six digits are given, since the loop then fills channels 0 to 2.
    float channel[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < s.size(); i += 2) {
        // Two digits make one channel: "80" gives 8, then 8 * 16 + 0 = 128, and 128 / 255 is about
        // 0.502.
        int value = 0;
        for (std::size_t k = i; k < i + 2; ++k) {
            char c = s[k];
            int digit = c >= '0' && c <= '9'   ? c - '0'
                        : c >= 'a' && c <= 'f' ? c - 'a' + 10
                        : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                               : -1;
            if (digit < 0) Fail(at, "not hexadecimal");
            value = value * 16 + digit;
        }
        channel[i / 2] = value / 255.0f;
    }
    return {channel[0], channel[1], channel[2], channel[3]};
}

// No curve means the same as "linear": both return a default Curve. A list must hold exactly four
// finite numbers.
Curve ParseCurve(const json& key, const std::string& where) {
    const json* v = Member(key, "curve");
    if (!v) return {};
    std::string at = where + ".curve";
    if (v->is_string()) {
        const std::string& s = v->get_ref<const std::string&>();
        if (s == "linear") return {};
        if (s == "stepped") return {CurveType::Stepped};
        Fail(at, "unknown curve " + Quote(s));
    }
    if (!v->is_array() || v->size() != 4) Fail(at, "neither \"linear\", \"stepped\" nor [cx1, cy1, cx2, cy2]");
    float c[4];
    for (int i = 0; i < 4; ++i) c[i] = ElementNumber((*v)[i], at + "[" + std::to_string(i) + "]");
    // Only the x values are bounded, which keeps the curve's time from running backwards; y may
    // leave 0..1, so a value can overshoot its key and come back.
    if (c[0] < 0 || c[0] > 1 || c[2] < 0 || c[2] > 1) Fail(at, "control point x outside 0..1");
    return Curve::Bezier(c[0], c[1], c[2], c[3]);
}

// Holds the state of one read: the texture source, the name for log lines and the textures already
// asked for. Its methods append to the SkeletonData they are given and leave by exception at the
// first fault.
class Reader {
public:
    Reader(const SkeletonJson::TextureSource& textures, std::string source)
        : textures_(textures), source_(std::move(source)) {}

    SkeletonDataRef Read(const json& root) {
        RequireObject(root, "file");
        auto data = std::make_shared<SkeletonData>();
        data->name = String(root, "name", "file", false);
        if (data->name.empty()) data->name = source_;
        // The order matters: slots look up bones, skins look up slots, and animations look up
        // both. Reading a section earlier would make valid names look unknown.
        ReadBones(root, *data);
        ReadSlots(root, *data);
        ReadSkins(root, *data);
        ReadAnimations(root, *data);
        return data;
    }

private:
    // A bone is appended only after its parent was found among those already read, so a parent's
    // index is lower than its child's and one forward pass meets parents first.
    void ReadBones(const json& root, SkeletonData& data) {
        const json& bones = Array(root, "bones", "file");
        for (std::size_t i = 0; i < bones.size(); ++i) {
            std::string where = "bones[" + std::to_string(i) + "]";
            const json& b = bones[i];
            RequireObject(b, where);
            BoneData bone;
            bone.name = String(b, "name", where, true);
            bone.index = int(i);
            if (data.FindBone(bone.name)) Fail(where, "second bone named " + Quote(bone.name));
            std::string parent = String(b, "parent", where, false);
            if (!parent.empty()) {
                // The bone itself is not in data.bones yet, so naming itself as parent fails just
                // like naming a later bone. An empty or null parent skips the lookup and keeps
                // BoneData's default.
                bone.parent = data.FindBoneIndex(parent);
                if (bone.parent < 0) Fail(where + ".parent", "unknown bone " + Quote(parent) + " (parents come first)");
            }
            bone.x = Number(b, "x", 0, where);
            bone.y = Number(b, "y", 0, where);
            bone.rotation = Number(b, "rotation", 0, where);
            bone.scaleX = Number(b, "scaleX", 1, where);
            bone.scaleY = Number(b, "scaleY", 1, where);
            data.bones.push_back(std::move(bone));
        }
    }

    void ReadSlots(const json& root, SkeletonData& data) {
        const json& slots = Array(root, "slots", "file");
        for (std::size_t i = 0; i < slots.size(); ++i) {
            std::string where = "slots[" + std::to_string(i) + "]";
            const json& s = slots[i];
            RequireObject(s, where);
            SlotData slot;
            slot.name = String(s, "name", where, true);
            slot.index = int(i);
            if (data.FindSlotIndex(slot.name) >= 0) Fail(where, "second slot named " + Quote(slot.name));
            std::string bone = String(s, "bone", where, true);
            slot.bone = data.FindBoneIndex(bone);
            if (slot.bone < 0) Fail(where + ".bone", "unknown bone " + Quote(bone));
            slot.color = ParseColor(s, where);
            // Kept as a plain name and not checked, because the skins that give it a sprite are
            // read later; the lookup happens in Slot::Resolve.
            slot.attachmentName = String(s, "attachment", where, false);
            data.slots.push_back(std::move(slot));
        }
    }

    void ReadSkins(const json& root, SkeletonData& data) {
        const json& skins = Array(root, "skins", "file");
        for (std::size_t i = 0; i < skins.size(); ++i) {
            std::string where = "skins[" + std::to_string(i) + "]";
            const json& s = skins[i];
            RequireObject(s, where);
            auto skin = std::make_shared<Skin>(String(s, "name", where, true));
            if (data.FindSkin(skin->Name())) Fail(where, "second skin named " + Quote(skin->Name()));
            for (const auto& [slotName, entries] : Object(s, "attachments", where).items()) {
                std::string slotWhere = where + ".attachments." + slotName;
                int slot = data.FindSlotIndex(slotName);
                if (slot < 0) Fail(slotWhere, "unknown slot " + Quote(slotName));
                RequireObject(entries, slotWhere);
                for (const auto& [name, a] : entries.items()) {
                    // An empty name means "show nothing" to Slot::Resolve, so a slot could never
                    // pick an attachment stored under it.
                    if (name.empty()) Fail(slotWhere, "attachment without a name");
                    skin->SetAttachment(slot, name, ReadAttachment(name, a, slotWhere + "." + name));
                }
            }
            data.skins.push_back(std::move(skin));
        }
    }

    // A texture that can't be found leaves sprite->texture null and the read goes on without the
    // checks against its size; a malformed rect or pivot still fails.
    AttachmentRef ReadAttachment(const std::string& name, const json& a, const std::string& where) {
        RequireObject(a, where);
        auto sprite = std::make_shared<engine::Sprite>();
        sprite->name = name;
        sprite->texture = Texture(String(a, "texture", where, true), where);
        const json& rect = Array(a, "rect", where);
        // An absent rect and an empty list both mean the whole texture. With neither a rect nor a
        // texture the sprite keeps its default rect.
        if (!rect.empty()) {
            if (rect.size() != 4) Fail(where + ".rect", "not [x, y, width, height]");
            float r[4];
            for (int i = 0; i < 4; ++i) r[i] = ElementNumber(rect[i], where + ".rect[" + std::to_string(i) + "]");
            sprite->rect = {r[0], r[1], r[2], r[3]};
        } else if (sprite->texture) {
            sprite->rect = {0, 0, float(sprite->texture->Width()), float(sprite->texture->Height())};
        }
        const engine::Rect& r = sprite->rect;
        // Applies only to a rect given in the file; the default rect left when the texture is
        // missing must not stop the read.
        if (!rect.empty() && (r.width <= 0 || r.height <= 0)) Fail(where + ".rect", "empty");
        // The far edges are tested as sums: in a texture 256 wide, x 200 with width 64 reaches 264
        // and fails, while width 56 ends exactly at 256 and passes.
        if (sprite->texture && (r.x < 0 || r.y < 0 || r.x + r.width > float(sprite->texture->Width()) ||
                                r.y + r.height > float(sprite->texture->Height())))
            Fail(where + ".rect", "outside its texture");
        const json& pivot = Array(a, "pivot", where);
        if (!pivot.empty()) {
            if (pivot.size() != 2) Fail(where + ".pivot", "not [x, y]");
            sprite->pivot = {ElementNumber(pivot[0], where + ".pivot[0]"),
                             ElementNumber(pivot[1], where + ".pivot[1]")};
        }
        sprite->pixelsPerUnit = Number(a, "pixelsPerUnit", 100, where);
        if (sprite->pixelsPerUnit <= 0) Fail(where + ".pixelsPerUnit", "not above 0");
        AttachmentPlacement p;
        p.x = Number(a, "x", 0, where);
        p.y = Number(a, "y", 0, where);
        p.rotation = Number(a, "rotation", 0, where);
        p.scaleX = Number(a, "scaleX", 1, where);
        p.scaleY = Number(a, "scaleY", 1, where);
        return std::make_shared<Attachment>(name, std::move(sprite), p, ParseColor(a, where));
    }

    // Asks the source once per name and remembers the answer, null included, so a missing texture
    // is warned about once, at the first attachment that names it. An empty TextureSource counts
    // as having no textures.
    engine::TextureRef Texture(const std::string& name, const std::string& where) {
        auto it = texturesSeen_.find(name);
        if (it != texturesSeen_.end()) return it->second;
        engine::TextureRef t = textures_ ? textures_(name) : nullptr;
        if (!t)
            engine::Log::Warning("Skeleton data {}: {}: no texture {}; its attachments draw nothing", source_, where,
                                 Quote(name));
        texturesSeen_.emplace(name, t);
        return t;
    }

    // Timelines store indices in place of names. nlohmann's objects iterate in key order, so
    // timelines are appended by bone or slot name, not in file order.
    void ReadAnimations(const json& root, SkeletonData& data) {
        const json& animations = Array(root, "animations", "file");
        data.animations.reserve(animations.size());
        for (std::size_t i = 0; i < animations.size(); ++i) {
            std::string where = "animations[" + std::to_string(i) + "]";
            const json& a = animations[i];
            RequireObject(a, where);
            Animation anim;
            anim.name = String(a, "name", where, true);
            if (data.FindAnimation(anim.name)) Fail(where, "second animation named " + Quote(anim.name));
            where = "animation " + Quote(anim.name);
            // Shared by the bone and attachment timelines below; each one raises it if its own
            // last key is later. With a rotation ending at 0.8 and an attachment change at 1.2 it
            // ends as 1.2.
            float lastKey = 0;
            for (const auto& [boneName, timelines] : Object(a, "bones", where).items()) {
                std::string boneWhere = where + ".bones." + boneName;
                int bone = data.FindBoneIndex(boneName);
                if (bone < 0) Fail(boneWhere, "unknown bone " + Quote(boneName));
                RequireObject(timelines, boneWhere);
                for (const auto& [kind, keys] : timelines.items()) {
                    BoneTimeline t;
                    t.boneIndex = bone;
                    if (kind == "rotate")
                        t.property = BoneProperty::Rotate;
                    else if (kind == "translate")
                        t.property = BoneProperty::Translate;
                    else if (kind == "scale")
                        t.property = BoneProperty::Scale;
                    else
                        Fail(boneWhere, "unknown timeline " + Quote(kind));
                    ReadBoneKeys(t, keys, boneWhere + "." + kind, lastKey);
                    anim.boneTimelines.push_back(std::move(t));
                }
            }
            for (const auto& [slotName, timelines] : Object(a, "slots", where).items()) {
                std::string slotWhere = where + ".slots." + slotName;
                int slot = data.FindSlotIndex(slotName);
                if (slot < 0) Fail(slotWhere, "unknown slot " + Quote(slotName));
                RequireObject(timelines, slotWhere);
                for (const auto& [kind, keys] : timelines.items()) {
                    if (kind != "attachment") Fail(slotWhere, "unknown timeline " + Quote(kind));
                    AttachmentTimeline t;
                    t.slotIndex = slot;
                    ReadAttachmentKeys(t, keys, slotWhere + "." + kind, lastKey);
                    anim.attachmentTimelines.push_back(std::move(t));
                }
            }
            // A given duration may exceed the last key, holding the final pose, but may not cut
            // keys off. Without one the last key's time is used, or 0 without timelines.
            anim.duration = Number(a, "duration", lastKey, where);
            if (anim.duration < lastKey) Fail(where + ".duration", "shorter than its last key");
            data.animations.push_back(std::move(anim));
        }
    }

    // Reads the key's time, checking that keys run forward.
    float KeyTime(const json& key, float previous, bool first, const std::string& where) {
        RequireObject(key, where);
        if (!Member(key, "time")) Fail(where + ".time", "missing");
        float time = Number(key, "time", 0, where);
        if (time < 0) Fail(where + ".time", "before 0");
        // Equal times are refused as well, since BoneTimeline::Sample divides by the gap between
        // neighbouring keys. The first key has no predecessor.
        if (!first && time <= previous) Fail(where + ".time", "not after the key before it");
        return time;
    }

    // Needs t.property set already, as it decides which members are read. Refusing an empty list
    // guarantees a key for t.keys.back() below.
    void ReadBoneKeys(BoneTimeline& t, const json& keys, const std::string& where, float& lastKey) {
        if (!keys.is_array() || keys.empty()) Fail(where, "not a list of keys");
        // A scale key that gives only x leaves y at 1, the factor without effect, where a
        // translate key leaves it at 0.
        float neutral = t.property == BoneProperty::Scale ? 1.0f : 0.0f;
        for (std::size_t i = 0; i < keys.size(); ++i) {
            std::string at = where + "[" + std::to_string(i) + "]";
            BoneKey k;
            k.time = KeyTime(keys[i], i ? t.keys.back().time : 0, i == 0, at);
            if (t.property == BoneProperty::Rotate)
                k.value = {Number(keys[i], "angle", 0, at), 0};
            else
                k.value = {Number(keys[i], "x", neutral, at), Number(keys[i], "y", neutral, at)};
            k.curve = ParseCurve(keys[i], at);
            t.keys.push_back(k);
        }
        lastKey = std::fmax(lastKey, t.keys.back().time);
    }

    void ReadAttachmentKeys(AttachmentTimeline& t, const json& keys, const std::string& where, float& lastKey) {
        if (!keys.is_array() || keys.empty()) Fail(where, "not a list of keys");
        for (std::size_t i = 0; i < keys.size(); ++i) {
            std::string at = where + "[" + std::to_string(i) + "]";
            AttachmentKey k;
            k.time = KeyTime(keys[i], i ? t.keys.back().time : 0, i == 0, at);
            // The member must be present even to hide the attachment: null or "" gives an empty
            // name, while leaving it out fails.
            if (!Member(keys[i], "name")) Fail(at + ".name", "missing (null for none)");
            k.name = String(keys[i], "name", at, false);
            t.keys.push_back(std::move(k));
        }
        lastKey = std::fmax(lastKey, t.keys.back().time);
    }

    // Borrowed, so a Reader must not outlive the source it was given; Read uses one as a
    // temporary.
    const SkeletonJson::TextureSource& textures_;
    std::string source_;
    std::map<std::string, engine::TextureRef> texturesSeen_;
};

}  // namespace

// parse is told not to throw, so bad syntax shows as a discarded root, while wrong content arrives
// as an exception. Both handlers fall through to the null return.
SkeletonDataRef SkeletonJson::Read(std::string_view text, std::string_view source) const {
    json root = json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        engine::Log::Error("Skeleton data {}: not valid JSON", source);
        return nullptr;
    }
    try {
        return Reader(textures_, std::string(source)).Read(root);
    } catch (const FileFault& fault) {
        engine::Log::Error("Skeleton data {}: {}", source, fault.what());
    } catch (const json::exception& e) {
        engine::Log::Error("Skeleton data {}: {}", source, e.what());
    }
    return nullptr;
}

SkeletonDataRef SkeletonJson::Load(const engine::Resources& resources, std::string_view path) const {
    auto text = resources.LoadText(path);
    if (!text) {
        engine::Log::Error("Skeleton data {}: not found", path);
        return nullptr;
    }
    return Read(*text, path);
}

}  // namespace platform::skeleton
