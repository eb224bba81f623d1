#pragma once
// The structure-aware mutation of fuzz_content's inputs: the files (split by a line "---") are
// parsed, one change is made to one of them, and they are written back. The changes are the ones
// byte mutations rarely reach whole: a value swapped for one at the edge of what the checks take
// (huge, negative, tiny, the wrong type, a long text, a field name), a value nested hundreds deep,
// an object turned into a template reference (t0, t1, ... including the file itself, so cycles),
// an entry removed, doubled or copied elsewhere.
#include <string>
#include <string_view>

namespace fuzz {

// False when some file is not JSON (or nested too deep to walk): the caller mutates bytes.
bool mutateContent(std::string_view input, unsigned int seed, std::string& out);

}  // namespace fuzz
