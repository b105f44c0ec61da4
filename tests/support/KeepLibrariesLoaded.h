// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Keeps every shared library loaded now in memory until the process ends. The graphics
// driver is loaded when a window is made and unloaded when it closes; what it keeps for
// good is then reported as a leak of an unknown module, which a suppression by library
// name cannot match. Held, the driver's own name stands in the report.
#include <dlfcn.h>
#include <link.h>

#include <string>
#include <vector>

namespace test_support {

inline void keepLoadedLibrariesLoaded() {
  std::vector<std::string> names;
  dl_iterate_phdr(
      [](dl_phdr_info* info, std::size_t, void* out) {
        if (info->dlpi_name && *info->dlpi_name)
          static_cast<std::vector<std::string>*>(out)->push_back(info->dlpi_name);
        return 0;
      },
      &names);
  // The handles are never closed: that is the point.
  for (const std::string& name : names) dlopen(name.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
}

}  // namespace test_support
