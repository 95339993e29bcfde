// The generated pictures and clips: every resource path the game asks for exists and decodes, the
// monster pictures form an unbroken run from 0 (the stage picture cycles by counting them), the stage
// layers wrap horizontally, and a contact sheet of everything is written for a look by eye.
#include <gtest/gtest.h>
#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "tests/content/shipped_tables.h"

namespace {

namespace fs = std::filesystem;

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// Returns an owning pointer to a 32-bit RGBA copy, the layout alphaAt depends on. A missing or
// undecodable file gives an empty pointer, and so does a failed conversion, so callers assert on
// the result before using it.
Surface loadPicture(const std::string& resourcePath) {
    fs::path file = content::generatedAssets() / (resourcePath + ".png");
    SDL_Surface* raw = IMG_Load(file.string().c_str());
    if (!raw) return Surface(nullptr, SDL_FreeSurface);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    // The decoded surface is a separate allocation from the converted one and has to be freed
    // here, whether or not the conversion worked.
    SDL_FreeSurface(raw);
    return Surface(rgba, SDL_FreeSurface);
}

// RGBA32 keeps the bytes in the order R, G, B, A on every platform, so alpha is the fourth: x = 5
// reads byte 23 of the row. Rows are stepped by pitch because they may be padded beyond width
// times 4. The coordinates are not checked.
uint8_t alphaAt(SDL_Surface* s, int x, int y) {
    const auto* row = static_cast<const uint8_t*>(s->pixels) + size_t(y) * size_t(s->pitch);
    return row[size_t(x) * 4 + 3];
}

std::vector<std::string> picturesTheGameAsksFor() {
    std::vector<std::string> paths;
    content::Table items = content::loadTable("item");
    for (size_t r = 0; r < items.rowCount(); ++r) paths.push_back("Item/" + std::to_string(items.integer(r, "id")));
    content::Table cards = content::loadTable("card");
    // The card table stores a row per level, so an id repeats; the set asks for each card's
    // picture once.
    std::set<long long> cardIds;
    for (size_t r = 0; r < cards.rowCount(); ++r) cardIds.insert(cards.integer(r, "id"));
    for (long long id : cardIds) paths.push_back("Card/" + std::to_string(id));
    // Twenty is the least number of monster pictures; MonsterPicturesRunUnbrokenFromZero also
    // covers those beyond it.
    for (int i = 0; i < 20; ++i) paths.push_back("Monster/Monster_" + std::to_string(i));
    for (int t : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 99})
        for (const char* layer : {"Sky_", "Background_", "Tile_"})
            paths.push_back("Map/" + std::string(layer) + std::to_string(t));
    for (const char* pose : {"Idle", "Attack", "Death"})
        for (int f = 0; f < 4; ++f) paths.push_back("Player/Player_" + std::string(pose) + "_" + std::to_string(f));
    paths.insert(paths.end(), {"Effect/Bullet", "Effect/Particle"});
    // Four frames each of the shot, the hit and seven skills: 4 * (2 + 7) = 36 paths.
    for (int f = 0; f < 4; ++f) {
        paths.push_back("Effect/Shot_" + std::to_string(f));
        paths.push_back("Effect/Hit_" + std::to_string(f));
        for (int s = 0; s < 7; ++s) paths.push_back("Effect/Skill_" + std::to_string(s) + "_" + std::to_string(f));
    }
    for (int f = 0; f < 6; ++f) {
        paths.push_back("Effect/LevelUp_" + std::to_string(f));
        paths.push_back("Effect/RandomResult_" + std::to_string(f));
    }
    for (int slot = 0; slot < 10; ++slot) paths.push_back("UI/EquipSlot_" + std::to_string(slot));
    for (int s = 0; s < 7; ++s) paths.push_back("UI/Skill_" + std::to_string(s));
    paths.insert(paths.end(),
                 {"UI/Star", "UI/StarEmpty", "UI/Lock", "UI/Slot", "UI/Panel", "UI/Button", "UI/ButtonDark", "UI/Tab",
                  "UI/BarBack", "UI/BarFill", "UI/Cash", "UI/Ticket", "UI/Badge", "UI/Arrow", "UI/Close", "UI/Logo"});
    return paths;
}

// Gives 28 paths without extension: 14 fixed names and two for each of the seven skills. The
// folder is put in front at the end, by reference, so names added above need no prefix.
std::vector<std::string> soundsTheGameAsksFor() {
    std::vector<std::string> names = {"item",           "use",         "potion", "lv",      "ok",
                                      "attack",         "swing",       "craft",  "machine", "randomResult_1",
                                      "randomResult_2", "monster_Die", "bgm_0",  "bgm_1"};
    for (int i = 0; i < 7; ++i) {
        names.push_back("skill_" + std::to_string(i));
        names.push_back("skill_Damage_" + std::to_string(i));
    }
    for (auto& n : names) n = "Sound/" + n;
    return names;
}

TEST(GeneratedArt, EveryPictureTheGameAsksForDecodes) {
    for (const auto& path : picturesTheGameAsksFor()) {
        Surface s = loadPicture(path);
        ASSERT_TRUE(s) << path << ": " << IMG_GetError();
        EXPECT_GE(s->w, 16) << path;
        EXPECT_GE(s->h, 16) << path;
        // Looks at every second pixel in both directions and stops at the first one that is not
        // fully transparent.
        bool anyOpaque = false;
        for (int y = 0; y < s->h && !anyOpaque; y += 2)
            for (int x = 0; x < s->w && !anyOpaque; x += 2) anyOpaque = alphaAt(s.get(), x, y) > 0;
        EXPECT_TRUE(anyOpaque) << path << " is blank";
    }
}

// "Monster/Monster_" + ((s - 1) mod n) with n the pictures in the folder: a gap in the run would send
// some stages to a missing picture.
TEST(GeneratedArt, MonsterPicturesRunUnbrokenFromZero) {
    // Only .png files count, so other files in the folder do not lengthen the run that is expected
    // below.
    int count = 0;
    for (const auto& entry : fs::directory_iterator(content::generatedAssets() / "Monster"))
        if (entry.path().extension() == ".png") ++count;
    EXPECT_GE(count, 20);
    // With n files, the names 0 to n - 1 must all exist. If 19 were missing and 20 present, the
    // count would still be 20 and the check would fail at 19.
    for (int i = 0; i < count; ++i)
        EXPECT_TRUE(fs::exists(content::generatedAssets() / "Monster" / ("Monster_" + std::to_string(i) + ".png")))
            << i;
}

// The layers scroll endlessly, so the first and last columns must join: an opaque run starting at a
// height on the left edge continues at nearly the same height on the right edge.
TEST(GeneratedArt, StageLayersWrapHorizontally) {
    for (int t : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 99})
        for (const char* layer : {"Background_", "Tile_"}) {
            std::string path = "Map/" + std::string(layer) + std::to_string(t);
            Surface s = loadPicture(path);
            ASSERT_TRUE(s) << path;
            // Row of the first visible pixel in a column, counted from the top. A fully
            // transparent column gives the height, so two empty edges match while an empty edge
            // beside a filled one normally differs by far more than the tolerance.
            auto topOf = [&](int x) {
                for (int y = 0; y < s->h; ++y)
                    if (alphaAt(s.get(), x, y) > 0) return y;
                return s->h;
            };
            EXPECT_LE(std::abs(topOf(0) - topOf(s->w - 1)), 8) << path;
        }
    Surface sky0 = loadPicture("Map/Sky_0"), tile0 = loadPicture("Map/Tile_0");
    ASSERT_TRUE(sky0 && tile0);
    EXPECT_EQ(sky0->w, tile0->w) << "layers of one theme share a width, so they scroll in step";
}

// The header fields the sound test needs; dataBytes is the length of the samples without the
// header.
struct Wav {
    uint16_t format = 0, channels = 0, bits = 0;
    uint32_t rate = 0, dataBytes = 0;
};

// Accepts just the plain layout: a 44-byte header with the data chunk directly after the format
// chunk, then samples to the end of the file. A further chunk or a truncated file returns false,
// and so does a missing file, which reads as empty.
bool readWav(const fs::path& file, Wav& wav) {
    std::ifstream in(file, std::ios::binary);
    std::vector<char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The size test comes first, so that none of the fixed offsets below reads past the buffer.
    if (b.size() < 44 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVEfmt ", 8) != 0)
        return false;
    std::memcpy(&wav.format, b.data() + 20, 2);
    std::memcpy(&wav.channels, b.data() + 22, 2);
    std::memcpy(&wav.rate, b.data() + 24, 4);
    std::memcpy(&wav.bits, b.data() + 34, 2);
    if (std::memcmp(b.data() + 36, "data", 4) != 0) return false;
    std::memcpy(&wav.dataBytes, b.data() + 40, 4);
    return wav.dataBytes + 44 == b.size();
}

TEST(GeneratedSound, EveryClipIsSixteenBitPcm) {
    for (const auto& path : soundsTheGameAsksFor()) {
        Wav wav;
        ASSERT_TRUE(readWav(content::generatedAssets() / (path + ".wav"), wav)) << path;
        EXPECT_EQ(wav.format, 1) << path;
        EXPECT_EQ(wav.bits, 16) << path;
        EXPECT_GE(wav.rate, 11025u) << path;
        // Two bytes per sample, as the 16-bit check above demands: 176400 bytes at 44100 Hz in
        // stereo last 1 second. The division is in floating point, so a header with zero channels
        // fails the bounds below rather than trapping.
        double seconds = double(wav.dataBytes) / (wav.rate * 2.0 * wav.channels);
        bool music = path.find("bgm_") != std::string::npos;
        EXPECT_GT(seconds, music ? 3.0 : 0.05) << path;
        EXPECT_LT(seconds, music ? 30.0 : 2.0) << path;
    }
}

// Every generated picture on one sheet, for a look by eye after a change to the generator.
TEST(GeneratedArt, ContactSheetIsWritten) {
    std::ifstream manifest(content::generatedAssets() / "artgen-manifest.txt");
    ASSERT_TRUE(manifest) << "the generator writes a manifest of what it made";
    std::vector<std::string> pictures;
    // The manifest is read as pairs of words, kind then path, so a path in it cannot contain a
    // space.
    for (std::string kind, path; manifest >> kind >> path;)
        if (kind == "picture") pictures.push_back(path);
    ASSERT_FALSE(pictures.empty());
    const int cell = 72, perRow = 24;
    // Rounds up so that a part-filled last row gets its space: 25 pictures need (25 + 23) / 24 = 2
    // rows.
    const int rows = int((pictures.size() + perRow - 1) / perRow);
    Surface sheet(SDL_CreateRGBSurfaceWithFormat(0, cell * perRow, cell * rows, 32, SDL_PIXELFORMAT_RGBA32),
                  SDL_FreeSurface);
    ASSERT_TRUE(sheet);
    SDL_FillRect(sheet.get(), nullptr, SDL_MapRGBA(sheet->format, 96, 92, 110, 255));
    for (size_t i = 0; i < pictures.size(); ++i) {
        Surface pic = loadPicture(pictures[i]);
        ASSERT_TRUE(pic) << pictures[i];
        // Blending lets the backdrop show through transparent parts instead of copying their alpha
        // onto the sheet.
        SDL_SetSurfaceBlendMode(pic.get(), SDL_BLENDMODE_BLEND);
        // Shrinks to the 64 pixels left inside a cell's margins and never enlarges: 128 by 32
        // gives k = 0.5 and is drawn at 64 by 16, while a 16-pixel icon keeps its size.
        float k = std::min(1.0f, float(cell - 8) / float(std::max(pic->w, pic->h)));
        SDL_Rect dst{int(i % perRow) * cell + 4, int(i / perRow) * cell + 4, int(pic->w * k), int(pic->h * k)};
        SDL_BlitScaled(pic.get(), nullptr, sheet.get(), &dst);
    }
    fs::create_directories(VELLUM_TEST_OUTPUT_DIR);
    const std::string out = std::string(VELLUM_TEST_OUTPUT_DIR) + "/content_contact_sheet.png";
    ASSERT_EQ(IMG_SavePNG(sheet.get(), out.c_str()), 0) << IMG_GetError();
    EXPECT_TRUE(fs::file_size(out) > 0);
}

}  // namespace
