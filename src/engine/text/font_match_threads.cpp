// Pango hands each new font request (every family and size a label asks for, and a label shrunk to fit asks for
// several) to two threads of their own, one to match the request and one to sort the fonts for it, and then waits
// for the match. A screen's texts make a few hundred such requests, so a short run started and ended some 350
// threads, which cost a fifth of its CPU in the kernel (each start and end, and the waits between them), while the
// work itself is answered from what was chosen before (font_match_cache.cpp). Those two jobs are run here, at once,
// on the thread that asks: the same calls with the same request, so the same answers. Every other thread is started
// as asked.
//
// This definition takes the place of GLib's for the libraries in the process; the real one is reached through the
// dynamic loader.

#include <dlfcn.h>
#include <glib.h>

#include <cstring>

namespace {

using NewThreadFunction = GThread* (*)(const gchar*, GThreadFunc, gpointer);

/// Pango's names for its font jobs' threads. Neither job's thread is joined: Pango drops it at once and waits for
/// the job's answer under its own lock, which the job takes only to hand the answer over.
bool IsFontJob(const gchar* name) {
  return name && (std::strcmp(name, "[pango] FcFontSetMatch") == 0 || std::strcmp(name, "[pango] FcFontSetSort") == 0);
}

}  // namespace

extern "C" GThread* g_thread_new(const gchar* name, GThreadFunc function, gpointer data) {
  static const auto real = reinterpret_cast<NewThreadFunction>(dlsym(RTLD_NEXT, "g_thread_new"));
  if (!IsFontJob(name)) return real(name, function, data);
  function(data);
  // The caller lets go of the thread it is handed, so it gets a hold of its own.
  return g_thread_ref(g_thread_self());
}
