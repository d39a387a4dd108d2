#pragma once
// The validator of a game folder: every file and size rule of the data set and
// every rule between records that the game depends on. Each broken rule is one
// issue naming the file, the record and the field.
#include "GameFiles.h"

#include <string>
#include <vector>

namespace datagen {

struct Issue {
    std::string file;
    int record = -1;  // index in the file; -1 for the file as a whole
    std::string what; // the record ("band 17") when known
    std::string field;
    std::string message;

    std::string text() const;
};

struct ValidateOptions {
    // The map placements (CountryPict) are part of the folder: one for every
    // province, with sides that are multiples of 8.
    bool requirePlacement = true;
    // So are the pictures and sounds: the province pictures of the three map
    // scales, the faces and name panels the band records name, the title and
    // start-menu pictures, the cursor, the music and effects; every picture a
    // PNG of power-of-two sides, every sound a RIFF WAVE.
    bool requireArt = true;
};

std::vector<Issue> validateGame(const FileSource& files, const ValidateOptions& options = {});

} // namespace datagen
