// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How far two pictures of 0xRRGGBBAA pixels are apart, for tests that compare frames drawn
// two ways; and a way to keep a picture to look at when they are too far apart.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/render/Image.h"
#include "engine/render/PictureFile.h"

namespace test_support {

struct PictureDifference {
  /// Pixels with a channel more than the tolerance apart, and the largest gap seen.
  long off = 0;
  int worst = 0;
  /// Root of the mean squared channel gap, as a share of the full range (opacity left out).
  double rmse = 0.0;
};

inline PictureDifference comparePictures(const std::vector<std::uint32_t>& a,
                                         const std::vector<std::uint32_t>& b, int tolerance) {
  PictureDifference d;
  if (a.size() != b.size()) return {static_cast<long>(std::max(a.size(), b.size())), 255, 1.0};
  double squares = 0.0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    int most = 0;
    for (int shift : {24, 16, 8}) {
      const int gap =
          std::abs(static_cast<int>((a[i] >> shift) & 0xFFu) - static_cast<int>((b[i] >> shift) & 0xFFu));
      most = std::max(most, gap);
      squares += static_cast<double>(gap) * gap;
    }
    if (most > tolerance) ++d.off;
    d.worst = std::max(d.worst, most);
  }
  d.rmse = a.empty() ? 0.0 : std::sqrt(squares / (3.0 * static_cast<double>(a.size()))) / 255.0;
  return d;
}

/// The rectangle x, y, w, h of `image` (clipped to it).
inline engine::Image cropPicture(const engine::Image& image, int x, int y, int w, int h) {
  x = std::clamp(x, 0, image.width);
  y = std::clamp(y, 0, image.height);
  w = std::clamp(w, 0, image.width - x);
  h = std::clamp(h, 0, image.height - y);
  engine::Image out(w, h);
  for (int row = 0; row < h; ++row)
    for (int col = 0; col < w; ++col) out.set(col, row, image.at(x + col, y + row));
  return out;
}

/// Keeps `pixels` as a PNG in the test's temporary folder and says where.
inline std::string keepPicture(const std::vector<std::uint32_t>& pixels, int w, int h,
                               const std::string& name) {
  engine::Image image;
  image.width = w;
  image.height = h;
  image.pixels = pixels;
  const std::string path =
      std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + "/" + name + ".png";
  const std::string error = engine::writePicture(path, image);
  return error.empty() ? path : error;
}

}  // namespace test_support
