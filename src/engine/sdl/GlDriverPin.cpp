// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/sdl/GlDriverPin.h"

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#include <link.h>

#include <string_view>
#endif

namespace engine {

#if defined(__SANITIZE_ADDRESS__)
void pinGlDriverForLeakCheck() {
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void*) {
        const std::string_view name = info->dlpi_name ? info->dlpi_name : "";
        const bool driver = name.find("_dri.so") != std::string_view::npos ||
                            name.find("libgallium") != std::string_view::npos ||
                            name.find("libGLX_mesa") != std::string_view::npos;
        // Opened again only to be marked: it is loaded already, and stays so.
        if (driver) dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
        return 0;
      },
      nullptr);
}
#else
void pinGlDriverForLeakCheck() {}
#endif

}  // namespace engine
