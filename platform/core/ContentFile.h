#pragma once
// Reads one content file (project.json, a scene, a template) whole. Only a regular file is read,
// and at most kMaxContentFileBytes of it: a FIFO would block for ever and /dev/zero would never
// end, so both are a ContentError before anything waits or grows.
#include <cstddef>
#include <string>

namespace sc {

// 64 MB; the largest shipped file, the Theme1 scene, is 182 KB.
inline constexpr std::size_t kMaxContentFileBytes = 64u << 20;

// The bytes of the file at `path`; throws ContentError naming `label` and what is wrong.
std::string readContentFile(const std::string& path, const std::string& label);

// Why `path` cannot be a content file, without opening it: "" for a regular file (or a link to
// one), "does not exist", "is a FIFO, not a regular file", "cannot be looked at (Permission
// denied)".
std::string contentFileProblem(const std::string& path);

}  // namespace sc
