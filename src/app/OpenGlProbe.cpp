/*
 * Learns the OpenGL renderer's name without loading a driver into the calling process. Ask starts
 * the executable again with kArgument and its stdout tied to a pipe; RunInChild is the other end,
 * which prints the name and reports success by its exit code. Ask accepts the answer only if the
 * pipe closed in time, the child exited with 0 and the text is a single line.
 */
#include "app/OpenGlProbe.h"

#include <SDL.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

extern char** environ;

namespace openglprobe {

int RunInChild() {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  int code = 1;
  SDL_Window* window = SDL_CreateWindow("tobikage", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
  using GetString = const unsigned char* (*)(unsigned int);
  // Fetched through SDL, so nothing here links to an OpenGL library.
  if (auto get = context ? reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString")) : nullptr) {
    constexpr unsigned int kRenderer = 0x1F01;
    if (const unsigned char* name = get(kRenderer)) {
      std::printf("%s\n", reinterpret_cast<const char*>(name));
      code = 0;
    }
  }
  std::fflush(stdout);
  if (context) SDL_GL_DeleteContext(context);
  if (window) SDL_DestroyWindow(window);
  SDL_Quit();
  return code;
}

std::optional<std::string> Ask(const std::filesystem::path& executable, std::chrono::milliseconds timeout) {
  int out[2];
  // With O_CLOEXEC the child loses both pipe ends at exec and keeps only the copy made on its
  // stdout.
  if (pipe2(out, O_CLOEXEC) != 0) return std::nullopt;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  const std::string exe = executable.string();
  char* argv[] = {const_cast<char*>(exe.c_str()), const_cast<char*>(kArgument), nullptr};
  pid_t child = -1;
  const bool started = posix_spawn(&child, exe.c_str(), &actions, nullptr, argv, environ) == 0;
  posix_spawn_file_actions_destroy(&actions);
  // The parent's write end must go, or the read below would never see the end of the output.
  close(out[1]);
  std::string text;
  bool closed = false;
  if (started) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!closed && text.size() < 4096) {
      // Each wait gets only what is left: with a timeout of 2000 ms and 500 used, poll waits at
      // most 1500.
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
      pollfd p{out[0], POLLIN, 0};
      if (left <= 0 || poll(&p, 1, static_cast<int>(left)) <= 0) break;
      char buffer[512];
      const ssize_t n = read(out[0], buffer, sizeof buffer);
      if (n <= 0)
        closed = true;
      else
        text.append(buffer, static_cast<size_t>(n));
    }
  }
  close(out[0]);
  int status = 0;
  if (started) {
    if (!closed) kill(child, SIGKILL);  // it has not answered in time: never wait on it
    // Collects the child so that no zombie remains, and tries again when a signal interrupts the
    // wait.
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
  }
  if (!started || !closed || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  if (text.empty() || text.find('\n') != std::string::npos) return std::nullopt;
  return text;
}

}  // namespace openglprobe
