// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/bluetooth/LocalDeviceBackend.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace engine::bluetooth {

namespace {

// Uses a private folder as the neighbourhood: each offered service is a Unix socket there with a
// small name file beside it, and the process id in the file name tells who owns it. listen()
// creates the pair, devices() scans the folder for those of other live processes and clears away
// dead ones, and connect() accepts only a path of that kind. The folder's owner and permissions
// are checked before each scan and each new service. Power is a flag that turns all three off.
constexpr std::size_t kMaxNameBytes = 64;
constexpr auto kConnectTimeout = std::chrono::milliseconds(5000);
// No computer runs more copies than this; a folder holding more is not one we made.
constexpr std::size_t kMaxDevices = 32;
// A service's socket is bound under this name and takes its real one only once it listens,
// so a device that finds it can always connect.
constexpr const char* kBinding = ".binding";

// A service socket this user made: a socket itself, not a link to one elsewhere nor a file
// named like one.
bool isOwnSocket(const std::filesystem::path& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && S_ISSOCK(st.st_mode) && st.st_uid == ::getuid();
}

// A name file is written by another copy of ours, but it is still outside input: only
// printable ASCII of a bounded length reaches a label.
std::string readName(const std::filesystem::path& file) {
  // O_NOFOLLOW refuses a link, and O_NONBLOCK keeps the open from hanging if the name belongs to a
  // pipe.
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) return {};
  char bytes[kMaxNameBytes];
  const ssize_t n = ::read(fd, bytes, sizeof(bytes));
  ::close(fd);
  std::string name;
  // A failed read gives -1, so the loop does not run and the caller gets an empty name.
  for (ssize_t k = 0; k < n; ++k)
    if (bytes[k] >= 0x20 && bytes[k] < 0x7F) name += bytes[k];
  return name;
}

// "<pid>-<n>.sock" -> pid, or 0 when the name is not one of ours.
pid_t ownerOf(const std::string& file) {
  // "4321-0.sock" gives 4321, while "4321-0.binding" and "4321-0.name" give 0, so a service still
  // being set up is not listed.
  const auto dash = file.find('-');
  if (dash == std::string::npos || dash == 0 || file.size() < 6 || file.substr(file.size() - 5) != ".sock")
    return 0;
  pid_t pid = 0;
  for (std::size_t k = 0; k < dash; ++k) {
    // Testing pid before it is multiplied keeps it from overflowing: the largest value that
    // passes, 4,000,000, grows to at most 40,000,009.
    if (file[k] < '0' || file[k] > '9' || pid > 4'000'000) return 0;
    pid = pid * 10 + (file[k] - '0');
  }
  return pid;
}

bool sockaddrFor(const std::filesystem::path& path, sockaddr_un& out, std::string* error) {
  std::memset(&out, 0, sizeof(out));
  out.sun_family = AF_UNIX;
  const std::string text = path.string();
  // One byte is kept for the terminating zero: with the 108 bytes Linux gives sun_path, a path of
  // 107 fits and one of 108 is refused rather than cut to another file's name.
  if (text.size() >= sizeof(out.sun_path)) {
    if (error) *error = "the folder " + path.parent_path().string() + " is too deep for a socket";
    return false;
  }
  std::memcpy(out.sun_path, text.c_str(), text.size() + 1);
  return true;
}

}  // namespace

LocalDeviceBackend::LocalDeviceBackend(std::filesystem::path folder, std::string name, bool powered)
    : folder_(std::move(folder)), name_(std::move(name)), powered_(powered) {}

// The runtime directory is preferred because it belongs to one user and gives copies with
// different data folders a common meeting place.
std::filesystem::path LocalDeviceBackend::defaultFolder(const std::filesystem::path& dataDir) {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime && *runtime) return std::filesystem::path(runtime) / "detonaut-bluetooth";
  return dataDir / "bluetooth";
}

std::string LocalDeviceBackend::defaultName() {
  char host[64] = {};
  // The buffer starts as zeros and its last byte is held back, so a cut-off host name still ends
  // properly.
  if (::gethostname(host, sizeof(host) - 1) != 0 || !host[0]) std::strcpy(host, "This computer");
  // The process id tells apart copies running on the same host.
  return std::string(host) + " (" + std::to_string(::getpid()) + ")";
}

// Returns an empty string when the folder can be used, else the reason. Errors from making the
// parents are ignored because mkdir then fails and reports the cause.
std::string LocalDeviceBackend::prepareFolder() {
  std::lock_guard lock(folderMutex_);
  std::error_code ec;
  std::filesystem::create_directories(folder_.parent_path(), ec);
  // An existing folder is accepted here and has to pass the checks below.
  if (::mkdir(folder_.c_str(), 0700) != 0 && errno != EEXIST)
    return "cannot make " + folder_.string() + ": " + std::strerror(errno);
  struct stat st {};
  if (::lstat(folder_.c_str(), &st) != 0)
    return "cannot read " + folder_.string() + ": " + std::strerror(errno);
  // Anyone who can write here could pose as a host or read our name files.
  if (!S_ISDIR(st.st_mode)) return folder_.string() + " is not a folder";
  if (st.st_uid != ::getuid()) return folder_.string() + " belongs to another user";
  // Any group or other permission bit is refused: 0755 & 077 leaves 055, while 0700 leaves 0.
  if ((st.st_mode & 077) != 0) return folder_.string() + " is open to other users";
  return {};
}

AdapterState LocalDeviceBackend::adapter() {
  AdapterState s;
  s.presence = AdapterState::Presence::Present;
  s.powered = powered_.load();
  s.name = name_;
  return s;
}

std::vector<Device> LocalDeviceBackend::devices() {
  std::vector<Device> out;
  if (!powered_.load() || !prepareFolder().empty()) return out;
  std::vector<std::filesystem::path> sockets;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string file = it->path().filename().string();
    const pid_t owner = ownerOf(file);
    if (owner == 0) continue;
    {
      std::lock_guard lock(folderMutex_);
      // A copy does not list its own services as devices.
      if (own_.count(file)) continue;
    }
    if (!isOwnSocket(it->path())) continue;
    // Signal 0 only tests whether the process exists. Only ESRCH counts as gone, since EPERM would
    // mean that it is there but may not be signalled.
    if (::kill(owner, 0) != 0 && errno == ESRCH) {
      // Left behind by a copy that is gone.
      std::filesystem::remove(it->path(), ec);
      std::filesystem::remove(std::filesystem::path(it->path()).replace_extension(".name"), ec);
      ec.clear();
      continue;
    }
    sockets.push_back(it->path());
    if (sockets.size() >= kMaxDevices) break;
  }
  // A folder is read in no fixed order, so sorting keeps the list stable between calls. The order
  // is by text: "10-0.sock" comes before "9-0.sock".
  std::sort(sockets.begin(), sockets.end());
  for (const auto& socket : sockets) {
    std::string label = readName(std::filesystem::path(socket).replace_extension(".name"));
    if (label.empty()) label = "Computer " + std::to_string(ownerOf(socket.filename().string()));
    out.push_back({label, socket.string()});
  }
  return out;
}

// The service name and UUID go unused: each socket in the folder stands for the one service there
// is to join.
std::shared_ptr<RfcommListener> LocalDeviceBackend::listen(const std::string&, const std::string&,
                                                           std::string* error) {
  if (!powered_.load()) {
    if (error) *error = "Bluetooth is switched off";
    return nullptr;
  }
  if (std::string bad = prepareFolder(); !bad.empty()) {
    if (error) *error = bad;
    return nullptr;
  }
  // The counter lets one process offer several services in turn without reusing a name, such as
  // "4321-0" and then "4321-1".
  const std::string stem = std::to_string(::getpid()) + "-" + std::to_string(nextService_++);
  const std::filesystem::path socketPath = folder_ / (stem + ".sock");
  const std::filesystem::path bindingPath = folder_ / (stem + kBinding);
  const std::filesystem::path namePath = folder_ / (stem + ".name");
  sockaddr_un address{};
  sockaddr_un found{};
  // Both paths are checked before anything is created, so a folder that is too deep leaves no
  // files behind.
  if (!sockaddrFor(socketPath, found, error) || !sockaddrFor(bindingPath, address, error)) return nullptr;
  {
    std::lock_guard lock(folderMutex_);
    // Entered before the socket appears, so a devices() call on another thread cannot show this
    // service to its own copy.
    own_.insert(socketPath.filename().string());
  }

  std::error_code ec;
  // Process ids are reused, so an earlier run may have left these names. An old file would make
  // bind() and the O_EXCL open fail.
  std::filesystem::remove(socketPath, ec);
  std::filesystem::remove(bindingPath, ec);
  std::filesystem::remove(namePath, ec);
  const int nameFd = ::open(namePath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
  // A missing name file does not stop the service; others then show it as "Computer" and the
  // process id.
  if (nameFd >= 0) {
    const std::string shown = name_.substr(0, kMaxNameBytes);
    [[maybe_unused]] const ssize_t n = ::write(nameFd, shown.data(), shown.size());
    ::close(nameFd);
  }
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  // The order matters: bind under the temporary name, listen, then rename. The socket goes on
  // listening under its new name, and the name file is already in place when others find it.
  if (fd < 0 || ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 ||
      ::listen(fd, 1) != 0 || ::rename(bindingPath.c_str(), socketPath.c_str()) != 0) {
    // The message is built first because close() and the removals may change errno.
    if (error) *error = std::string("cannot offer the service: ") + std::strerror(errno);
    if (fd >= 0) ::close(fd);
    std::filesystem::remove(bindingPath, ec);
    std::filesystem::remove(socketPath, ec);
    std::filesystem::remove(namePath, ec);
    return nullptr;
  }
  return std::make_shared<RfcommListener>(fd, [socketPath, namePath] {
    std::error_code ignored;
    std::filesystem::remove(socketPath, ignored);
    std::filesystem::remove(namePath, ignored);
  });
}

std::shared_ptr<RfcommStream> LocalDeviceBackend::socketFor(const Device&, std::string* error) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    if (error) *error = std::string("socket: ") + std::strerror(errno);
    return nullptr;
  }
  return std::make_shared<RfcommStream>(fd);
}

bool LocalDeviceBackend::connect(RfcommStream& stream, const Device& device, const std::string&,
                                 std::string* error) {
  if (!powered_.load()) {
    if (error) *error = "Bluetooth is switched off";
    return false;
  }
  // Only a service in our own folder is a device of ours, and only a socket there.
  const std::filesystem::path target(device.address);
  // The parent must equal the folder exactly, as it does for addresses from devices(); a path with
  // ".." after the folder has another parent and fails. The file is examined last, once its name
  // has passed.
  if (target.parent_path() != folder_ || ownerOf(target.filename().string()) == 0 || !isOwnSocket(target)) {
    if (error) *error = "not a device of this computer";
    return false;
  }
  sockaddr_un address{};
  if (!sockaddrFor(target, address, error)) return false;
  return stream.connect(reinterpret_cast<const sockaddr*>(&address), sizeof(address), kConnectTimeout, error);
}

}  // namespace engine::bluetooth
