/*
 * Feeds JSON text to AudioDatabase::ReadValues and checks what GetSoundByName then returns. The
 * cases cover the two ways a clip may be written, the volume range, lookups that find no entry,
 * sharing of the clip reference and input of the wrong kind. Each test fills a database of its
 * own, so no state passes between them.
 */
#include "core/modules/audio/AudioDatabase.h"
#include "engine/json/Json.h"

#include <gtest/gtest.h>

namespace audio_test {
namespace {

using namespace varno;
using varno::engine::Json;

TEST(AudioDatabase, ReadsItsEntriesAndFindsTheFirstOfAName) {
    AudioDatabase database;
    database.ReadValues(Json::parse(R"({ "$type": "AudioDatabase", "unknown": 1, "audioClips": [
        { "audioClipName": "Win", "audioClip": "00000000000000000000000000000001", "volume": 0.7 },
        { "audioClipName": "Win", "audioClip": { "guid": "00000000000000000000000000000002" } },
        { "audioClipName": "Loud", "audioClip": "00000000000000000000000000000003", "volume": 4 },
        { "audioClipName": "NoClip" } ] })"));
    ASSERT_EQ(database.audioClips.size(), 4u);
    const AudioConfig* win = database.GetSoundByName("Win");
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(win->audioClip->AssetGUID(), "00000000000000000000000000000001");
    EXPECT_FLOAT_EQ(win->volume, 0.7f);
    // This entry gives no volume and reads as 1; Loud asks for 4 and is limited to 1.
    EXPECT_FLOAT_EQ(database.audioClips[1].volume, 1.0f);
    EXPECT_FLOAT_EQ(database.GetSoundByName("Loud")->volume, 1.0f);
    // An entry without a clip still holds a reference object, so its key can be tested without a
    // null check.
    EXPECT_FALSE(database.GetSoundByName("NoClip")->audioClip->RuntimeKeyIsValid());
    EXPECT_EQ(database.GetSoundByName("win"), nullptr);
    EXPECT_EQ(database.GetSoundByName(""), nullptr);
}

TEST(AudioDatabase, CopiesOfAnEntryShareItsClipReference) {
    AudioDatabase database;
    database.ReadValues(Json::parse(R"({ "audioClips": [ { "audioClipName": "Tap", "audioClip": "00000000000000000000000000000001" } ] })"));
    AudioConfig copy = *database.GetSoundByName("Tap");
    // Shared pointers compare by address, so an equal GUID in a second object would not pass.
    EXPECT_EQ(copy.audioClip, database.audioClips[0].audioClip);
}

TEST(AudioDatabase, AnEntryOfTheWrongKindIsRefusedNamingIt) {
    // Wrong kinds at three depths: the list itself, a field of an entry, and an entry as a whole.
    for (const char* text : {R"({ "audioClips": 3 })", R"({ "audioClips": [ { "audioClipName": 5 } ] })",
                             R"({ "audioClips": [ {}, { "volume": "loud" } ] })", R"({ "audioClips": [ "Tap" ] })"}) {
        AudioDatabase database;
        try {
            database.ReadValues(Json::parse(text));
            ADD_FAILURE() << "accepted " << text;
        } catch (const varno::engine::JsonError& e) {
            EXPECT_NE(std::string(e.what()).find("audioClips"), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace audio_test
