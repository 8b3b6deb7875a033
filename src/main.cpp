// The game's entry point: reads the command line, opens the window and runs the game until it quits.
#include <CLI/CLI.hpp>

#include <cstdio>

#include "app/startup/scene_loading.h"
#include "core/runtime/launch.h"
#include "engine/platform/host.h"
#include "engine/platform/lifecycle.h"
#include "engine/platform/log.h"
#include "engine/scene/scene.h"
#include "engine/templates/template_library.h"

namespace {

// An empty startTemplate means the normal game.
struct CommandLine {
  tessarel::HostOptions host;
  std::string startTemplate;
};

// Returns the process exit code: 1 with a message on stderr when the host cannot be created or the
// launch throws, otherwise what Run returns.
int Start(const CommandLine& line) {
  tessarel::Lifecycle::InstallSignalHandlers();
  std::string error;
  auto host = tessarel::Host::Create(line.host, error);
  if (!host) {
    std::fprintf(stderr, "tessarel: %s\n", error.c_str());
    return 1;
  }
  try {
    tessarel::LaunchCore(*host, [&] {
      // The game starts from its bootstrap scene; a named template is shown alone instead.
      host->ShowTemplate(line.startTemplate.empty() ? tessarel::SceneTemplate(0) : line.startTemplate);
    });
  } catch (const std::exception& e) {
    std::fprintf(stderr, "tessarel: %s\n", e.what());
    return 1;
  }
  const int code = host->Run();
  // Runs while host is still alive, since the local is destroyed only when Start returns.
  tessarel::ShutDownCore();
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Tessarel: a riddle game of hand-made trick levels.", "tessarel"};
  CommandLine line;
  std::string data, content;
  app.add_option("--data", data, "Folder for progress and settings (default under $XDG_DATA_HOME)");
  app.add_flag("--offline", line.host.offline, "Start as if the network were down");
  app.add_flag("--debug", line.host.debug, "Offer the debug panel");
  app.add_option("--content", content, "Folder of templates, texts and sounds to use instead of the packaged ones");
  app.add_option("--template", line.startTemplate,
                 "Open this template (a content name or a .yaml file) instead of the game");
  app.set_version_flag("--version", "Tessarel " TESSAREL_VERSION_TEXT);
  // On a parse error, and also for help or version, this macro returns from main with CLI11's exit
  // code, so nothing below it runs.
  CLI11_PARSE(app, argc, argv);
  // The options write into the local strings during parsing, so copying them any earlier would
  // hand over empty folders. An option that was not given leaves its folder empty.
  line.host.dataFolder = data;
  line.host.contentFolder = content;
  return Start(line);
}
