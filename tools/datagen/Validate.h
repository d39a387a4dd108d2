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
    // The map placement files (CountryPict) are part of the folder.
    bool requirePlacement = true;
};

std::vector<Issue> validateGame(const FileSource& files, const ValidateOptions& options = {});

} // namespace datagen
