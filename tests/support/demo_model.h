// demo_model.h - the demo's own model file, data/model.PXQ from the source
// tree, loaded once for tests and benchmarks that draw the real show.
//
// demoModel(path) loads the file on its first call and returns the same model
// on every later one; the model lives until the program ends. The file is
// committed with the sources, so a missing or unreadable file is a broken
// checkout: it says so on standard error and ends the program with status 1
// rather than measuring or checking something else.
#pragma once

#include "line_art_model.h"

#include <cstdio>
#include <cstdlib>

inline const LineArtModel &demoModel(const char *path) {
    static const LineArtModel *model = [path] {
        const LineArtModel *loaded = loadModel(path);
        if (loaded == nullptr) {
            std::fprintf(stderr, "cannot load the demo's model file %s\n", path);
            std::exit(1);
        }
        return loaded;
    }();
    return *model;
}
