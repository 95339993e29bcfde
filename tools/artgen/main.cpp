// The art and sound generator: every picture and clip the game loads by resource path, drawn from the
// path (and, for items and cards, the table row) alone, so the output is the same on every machine.
//
//   vellum_artgen <tables folder> <output assets folder>
#include <cstdio>
#include <filesystem>

#include "tools/artgen/artgen.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <tables folder> <output assets folder>\n", argv[0]);
        return 2;
    }
    artgen::Catalog catalog = artgen::loadCatalog(argv[1]);
    artgen::Output out{std::filesystem::path(argv[2])};
    artgen::drawItems(catalog, out);
    artgen::drawCards(catalog, out);
    artgen::drawMonsters(out);
    artgen::drawMaps(out);
    artgen::drawPlayer(out);
    artgen::drawEffects(out);
    artgen::drawUi(out);
    artgen::makeSounds(out);
    out.writeManifest();
    if (out.failures() > 0) {
        std::fprintf(stderr, "artgen: %d files could not be written\n", out.failures());
        return 1;
    }
    return 0;
}
