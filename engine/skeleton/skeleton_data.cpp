/*
 * Parses a JSON skeleton description into a SkeletonData and answers lookups by name in it.
 * parseSkeletonData stores the atlas first and then runs a Reader, which fills the data in the
 * order bones, slots, skins, animations, because the later parts refer by name to earlier ones and
 * keep the index they find. A reading step returns false on input it cannot use, and the first
 * false makes the whole result null, so a caller never gets a half-filled skeleton. The same find
 * methods serve the parser and, later, the playing code.
 */
#include "engine/skeleton/skeleton_data.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

namespace engine {

namespace {

using Json = nlohmann::json;

// Every reader returns false when a key is present with a value it cannot use;
// a missing key (or null) leaves the default.
bool readNumber(const Json& obj, const char* key, float& out, float factor = 1) {
    auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) return true;
    if (!it->is_number()) return false;
    // The limit applies after the factor: 600000 at scale 2 is refused as 1200000, over 1e6. `out`
    // is untouched on failure.
    double d = it->get<double>() * factor;
    if (!std::isfinite(d) || std::fabs(d) > kMaxSkeletonValue) return false;
    out = float(d);
    return true;
}

bool readString(const Json& obj, const char* key, std::string& out) {
    auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) return true;
    if (!it->is_string()) return false;
    out = it->get<std::string>();
    return true;
}

int hexDigit(char ch) {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    return -1;
}

// Treats null like a missing key. The pointer leads into `obj` and lasts no longer than it.
const Json* member(const Json& obj, const char* key) {
    auto it = obj.find(key);
    return it == obj.end() || it->is_null() ? nullptr : &*it;
}

// "RRGGBBAA" (or "RRGGBB", opaque).
bool readColor(const Json& obj, const char* key, Color4F& out) {
    const Json* v = member(obj, key);
    if (!v) return true;
    if (!v->is_string()) return false;
    const auto& text = v->get_ref<const std::string&>();
    if (text.size() != 8 && text.size() != 6) return false;
    // Alpha starts at 1, so a six-digit colour, which fills three channels, is opaque. Two digits
    // make one channel: "80" is 8 * 16 + 0 = 128, or about 0.502.
    float channel[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < text.size() / 2; ++i) {
        int hi = hexDigit(text[2 * i]), lo = hexDigit(text[2 * i + 1]);
        if (hi < 0 || lo < 0) return false;
        channel[i] = float(hi * 16 + lo) / 255.0f;
    }
    out = {channel[0], channel[1], channel[2], channel[3]};
    return true;
}

bool readBlend(const Json& obj, BlendFunc& out) {
    // A missing mode stays normal, and an unknown name ends in the last branch, so neither fails
    // the load.
    std::string mode = "normal";
    if (!readString(obj, "blend", mode)) return false;
    // Our colours are premultiplied.
    if (mode == "additive") out = {gl_factor::One, gl_factor::One};
    else if (mode == "multiply") out = {gl_factor::DstColor, gl_factor::OneMinusSrcAlpha};
    else if (mode == "screen") out = {gl_factor::One, gl_factor::OneMinusSrcColor};
    else out = {gl_factor::One, gl_factor::OneMinusSrcAlpha};
    return true;
}

// Holds only a reference to the data it fills, so that object has to outlive the reader.
class Reader {
public:
    Reader(SkeletonData& d, float scale) : d_(d), scale_(scale) {}

    bool read(const Json& root) {
        if (!root.is_object()) return false;
        const Json* bones = member(root, "bones");
        if (!bones || !bones->is_array() || bones->empty()) return false;
        if (!readBones(*bones)) return false;
        if (const Json* slots = member(root, "slots"); slots && !readSlots(*slots)) return false;
        if (const Json* skins = member(root, "skins"); skins && !readSkins(*skins)) return false;
        if (const Json* anims = member(root, "animations"); anims && !readAnimations(*anims)) return false;
        return true;
    }

private:
    bool readBones(const Json& list) {
        if (list.size() > kMaxSkeletonBones) return false;
        for (const Json& b : list) {
            if (!b.is_object()) return false;
            BoneData bone;
            std::string parent;
            if (!readString(b, "name", bone.name) || bone.name.empty()) return false;
            if (!readString(b, "parent", parent)) return false;
            if (!parent.empty()) {
                // findBone sees only the bones added so far. That gives each parent a lower index
                // than its child, which updateWorld relies on to do all bones in one pass, and
                // rules out a bone being its own parent.
                bone.parent = d_.findBone(parent);
                if (bone.parent < 0) return false;  // unknown or declared later
            }
            if (!readNumber(b, "x", bone.x, scale_) || !readNumber(b, "y", bone.y, scale_) ||
                !readNumber(b, "rotation", bone.rotation) || !readNumber(b, "scaleX", bone.scaleX) ||
                !readNumber(b, "scaleY", bone.scaleY) || !readNumber(b, "length", bone.length, scale_))
                return false;
            // Names are unique because parents, slots and timelines refer to bones by name and
            // findBone stops at the first match.
            if (d_.findBone(bone.name) >= 0) return false;
            d_.bones.push_back(std::move(bone));
        }
        return true;
    }

    bool readSlots(const Json& list) {
        if (!list.is_array() || list.size() > kMaxSkeletonSlots) return false;
        for (const Json& s : list) {
            if (!s.is_object()) return false;
            SlotData slot;
            std::string bone;
            if (!readString(s, "name", slot.name) || slot.name.empty()) return false;
            if (!readString(s, "bone", bone)) return false;
            slot.bone = d_.findBone(bone);
            if (slot.bone < 0 || d_.findSlot(slot.name) >= 0) return false;
            if (!readColor(s, "color", slot.color) || !readString(s, "attachment", slot.attachment) ||
                !readBlend(s, slot.blend))
                return false;
            d_.slots.push_back(std::move(slot));
        }
        return true;
    }

    // {"default": {slot: {name: {...}}}}, or the list form [{"name": "default", "attachments": {...}}].
    bool readSkins(const Json& skins) {
        if (skins.is_object()) {
            // Other skins are passed over, and a description without a default skin loads with no
            // attachments.
            const Json* def = member(skins, "default");
            return !def || readSkin(*def);
        }
        if (!skins.is_array()) return false;
        for (const Json& skin : skins) {
            if (!skin.is_object()) return false;
            std::string name;
            if (!readString(skin, "name", name)) return false;
            if (name != "default") continue;
            const Json* attachments = member(skin, "attachments");
            if (attachments && !readSkin(*attachments)) return false;
        }
        return true;
    }

    bool readSkin(const Json& skin) {
        if (!skin.is_object()) return false;
        for (const auto& [slotName, entries] : skin.items()) {
            int slot = d_.findSlot(slotName);
            if (slot < 0 || !entries.is_object()) return false;
            for (const auto& [name, a] : entries.items()) {
                if (!a.is_object()) return false;
                std::string type = "region";
                if (!readString(a, "type", type)) return false;
                // Skipped before its numbers are read, so an attachment of another kind cannot
                // fail the load through its remaining fields.
                if (type != "region") continue;  // other kinds are not drawn
                RegionAttachment r;
                r.name = name;
                r.path = name;
                // Each key present replaces the one before: entry "head" with name "head2" and
                // path "parts/head" looks for "parts/head" in the atlas. r.name stays "head", the
                // name that slots and attachment keys use.
                if (!readString(a, "name", r.path) || !readString(a, "path", r.path)) return false;
                if (!readNumber(a, "x", r.x, scale_) || !readNumber(a, "y", r.y, scale_) ||
                    !readNumber(a, "rotation", r.rotation) || !readNumber(a, "scaleX", r.scaleX) ||
                    !readNumber(a, "scaleY", r.scaleY) || !readNumber(a, "width", r.width, scale_) ||
                    !readNumber(a, "height", r.height, scale_) || !readColor(a, "color", r.color))
                    return false;
                // Resolved to an index now, so the atlas has to be in the data before read() runs.
                r.region = d_.atlas.find(r.path);
                auto& list = d_.slots[size_t(slot)].attachments;
                // A repeated name overwrites in place, so the list has one entry per name and the
                // other indices hold.
                int existing = d_.slots[size_t(slot)].findAttachment(name);
                if (existing >= 0) list[size_t(existing)] = std::move(r);
                else list.push_back(std::move(r));
            }
        }
        return true;
    }

    // Keys in time order; a key needs a finite time of 0 or more.
    template <class Key, class Fill>
    bool readKeys(const Json& list, std::vector<Key>& out, float& duration, Fill fill) {
        if (!list.is_array()) return false;
        for (const Json& k : list) {
            if (!k.is_object()) return false;
            Key key{};
            float time = 0;
            if (!readNumber(k, "time", time) || time < 0) return false;
            key.time = time;
            if (!fill(k, key)) return false;
            // Shared by all timelines of one animation, so it ends as the latest key time among
            // them: timelines ending at 0.8 and 1.5 give 1.5.
            duration = std::max(duration, time);
            out.push_back(std::move(key));
        }
        // Sampling does a binary search and needs sorted times. The stable sort keeps the listed
        // order of equal times, so with two keys at 1.0 the one listed later holds from 1.0 on,
        // which makes a sudden jump possible.
        std::stable_sort(out.begin(), out.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
        return true;
    }

    bool readBoneTimeline(const Json& t, BoneTimeline& bt, float& duration) {
        if (!t.is_object()) return false;
        if (const Json* r = member(t, "rotate")) {
            auto fill = [](const Json& k, RotateKey& key) {
                // 0 is neutral, as the angle is added to the setup rotation. Both spellings are
                // accepted; `value` wins when a key has both.
                key.angle = 0;
                return readNumber(k, "angle", key.angle) && readNumber(k, "value", key.angle);
            };
            if (!readKeys(*r, bt.rotate, duration, fill)) return false;
        }
        if (const Json* tr = member(t, "translate")) {
            float s = scale_;
            // Offsets take the load scale like the setup positions they are added to; without it a
            // skeleton loaded at 0.5 would move twice too far.
            auto fill = [s](const Json& k, PairKey& key) {
                key.x = key.y = 0;
                return readNumber(k, "x", key.x, s) && readNumber(k, "y", key.y, s);
            };
            if (!readKeys(*tr, bt.translate, duration, fill)) return false;
        }
        if (const Json* sc = member(t, "scale")) {
            auto fill = [](const Json& k, PairKey& key) {
                // Scale keys multiply the setup scale, so a left-out axis has to be 1; the zero
                // from Key{} would flatten the bone.
                key.x = key.y = 1;
                return readNumber(k, "x", key.x) && readNumber(k, "y", key.y);
            };
            if (!readKeys(*sc, bt.scale, duration, fill)) return false;
        }
        return true;
    }

    bool readSlotTimeline(const Json& t, SlotTimeline& st, float& duration) {
        if (!t.is_object()) return false;
        if (const Json* c = member(t, "color")) {
            auto fill = [](const Json& k, ColorKey& key) {
                key.color = {};
                return readColor(k, "color", key.color);
            };
            if (!readKeys(*c, st.color, duration, fill)) return false;
        }
        if (const Json* a = member(t, "attachment")) {
            // A key with no name, or a null one, leaves it empty, which hides the slot from that
            // time.
            auto fill = [](const Json& k, AttachmentKey& key) { return readString(k, "name", key.name); };
            if (!readKeys(*a, st.attachment, duration, fill)) return false;
        }
        return true;
    }

    bool readAnimations(const Json& anims) {
        if (!anims.is_object()) return false;
        // nlohmann::json keeps objects sorted by key, so the animations come in name order, not in
        // the order of the text.
        for (const auto& [name, a] : anims.items()) {
            if (!a.is_object()) return false;
            Animation anim;
            anim.name = name;
            if (const Json* bones = member(a, "bones")) {
                if (!bones->is_object()) return false;
                for (const auto& [boneName, t] : bones->items()) {
                    BoneTimeline bt;
                    bt.bone = d_.findBone(boneName);
                    if (bt.bone < 0 || !readBoneTimeline(t, bt, anim.duration)) return false;
                    anim.bones.push_back(std::move(bt));
                }
            }
            if (const Json* slots = member(a, "slots")) {
                if (!slots->is_object()) return false;
                for (const auto& [slotName, t] : slots->items()) {
                    SlotTimeline st;
                    st.slot = d_.findSlot(slotName);
                    if (st.slot < 0 || !readSlotTimeline(t, st, anim.duration)) return false;
                    anim.slots.push_back(std::move(st));
                }
            }
            d_.animations.push_back(std::move(anim));
        }
        return true;
    }

    SkeletonData& d_;
    // Applied to positions, sizes and bone lengths, not to angles or scale factors.
    float scale_;
};

}  // namespace

// The pose stores this index and draw() uses it without a range check, so the list must not shrink
// or be reordered while poses use it.
int SlotData::findAttachment(std::string_view name) const {
    for (size_t i = 0; i < attachments.size(); ++i)
        if (attachments[i].name == name) return int(i);
    return -1;
}

int SkeletonData::findBone(std::string_view name) const {
    for (size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == name) return int(i);
    return -1;
}

int SkeletonData::findSlot(std::string_view name) const {
    for (size_t i = 0; i < slots.size(); ++i)
        if (slots[i].name == name) return int(i);
    return -1;
}

// The pointer leads into `animations`, and tracks hold on to it, so that vector must not change
// once the data is being played.
const Animation* SkeletonData::findAnimation(std::string_view name) const {
    for (const auto& a : animations)
        if (a.name == name) return &a;
    return nullptr;
}

float SkeletonData::animationDuration(std::string_view name) const {
    const Animation* a = findAnimation(name);
    return a ? a->duration : 0.0f;
}

RefPtr<SkeletonData> parseSkeletonData(std::string_view json, TextureAtlas atlas, float scale) {
    // A scale that cannot be used falls back to 1 instead of failing the load.
    if (!std::isfinite(scale) || scale <= 0) scale = 1;
    // With exceptions off, a syntax error comes back as a discarded value, tested next.
    Json root = Json::parse(json.begin(), json.end(), nullptr, /*allow_exceptions=*/false);
    if (root.is_discarded()) return nullptr;
    auto data = make<SkeletonData>();
    data->atlas = std::move(atlas);
    try {
        if (!Reader(*data, scale).read(root)) return nullptr;
    } catch (const Json::exception&) {
        return nullptr;  // a value of a kind the readers did not expect
    }
    return data;
}

}  // namespace engine
