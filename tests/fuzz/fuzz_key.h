#pragma once
#include "game/data/save_cipher.h"

namespace fuzz {

// The key material of the seed corpus (tests/fuzz/corpus/stored_record): made up for fuzzing, so
// the corpus reads the same in every build. Not the game's.
inline constexpr const char* kPassword = "5a0c31e9d27b48f6a1e3c5b7d9f20468";
inline constexpr SaveCipher::Salt kSalt{0x3c, 0x91, 0x5e, 0x07, 0xb2, 0x6d, 0xf4, 0x18};

inline SaveCipher cipher() { return SaveCipher(kPassword, kSalt); }

}  // namespace fuzz
