#pragma once
// The whole generator: sources -> a complete game folder.
#include <string>

namespace datagen {

// Reads the sources under srcDir, builds every file, checks the result with
// the validator and only then puts the folder in place of outDir (which is
// replaced whole, never left half-written). Throws SourceError naming the
// source line, or the file, of the first problems found. notes receives what
// the generator noticed but accepted (from the picture half: neighbours
// drawn across a strait as sea lanes).
void generateGame(const std::string& srcDir, const std::string& outDir, std::string* notes = nullptr);

// The picture, sound and placement half is part of this build.
bool artLinked();

} // namespace datagen
