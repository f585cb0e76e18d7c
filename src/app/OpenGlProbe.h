// Which OpenGL a window would draw with, asked in a child process: a software rasteriser
// (Mesa's llvmpipe) keeps its compiler's pages in memory once loaded, some 75 MB, so the game
// asks before it loads any and then draws with SDL's own renderer instead.
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

namespace openglprobe {

/// The argument that makes the game's executable the probe (main() checks it first).
inline constexpr const char* kArgument = "--probe-opengl";

/// In the child: opens a hidden OpenGL window and prints the driver's renderer name
/// (GL_RENDERER) on one line. Returns the exit code: 0, or 1 when there is no OpenGL.
int RunInChild();

/// Starts executable with kArgument and reads the name it prints. Nothing when the child
/// cannot start, prints nothing, fails, or has not answered within timeout (it is then ended).
std::optional<std::string> Ask(const std::filesystem::path& executable, std::chrono::milliseconds timeout);

}  // namespace openglprobe
