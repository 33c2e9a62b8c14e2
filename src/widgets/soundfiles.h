// The program's sound files, in the order the sound player numbers them: the
// note of each palette position, then the pop of a fill, then the cheer of a
// solved picture. gen_sounds writes them under these names into
// src/widgets/sounds/, and the program carries them as :/sounds/NAME.
// Plain C++, so that the generator reads the same list.
#pragma once

#include <string>

#include "rules/limits.h"

namespace tintbox {

inline constexpr int NoteCount = MaxColors;  // a note for each palette position
inline constexpr int PopSoundIndex = NoteCount;
inline constexpr int CheerSoundIndex = NoteCount + 1;
inline constexpr int SoundFileCount = NoteCount + 2;

// The name of sound file AIndex (0 to SoundFileCount - 1): note1.wav to
// note10.wav, pop.wav, cheer.wav.
inline std::string SoundFileName(int AIndex) {
  if (AIndex < NoteCount) return "note" + std::to_string(AIndex + 1) + ".wav";
  return AIndex == PopSoundIndex ? "pop.wav" : "cheer.wav";
}

}  // namespace tintbox
