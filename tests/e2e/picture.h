// A PNG screenshot read back for tests: its pixels, how many colours it has, and how many pixels are
// near a colour (in a region or all over).
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <vector>

#include <stb/stb_image.h>

struct Picture {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;
  bool Load(const std::filesystem::path& file) {
    int channels = 0;
    unsigned char* data = stbi_load(file.string().c_str(), &width, &height, &channels, 3);
    if (!data) return false;
    rgb.assign(data, data + static_cast<size_t>(width) * height * 3);
    stbi_image_free(data);
    return true;
  }
  const unsigned char* At(int x, int y) const { return &rgb[(static_cast<size_t>(y) * width + x) * 3]; }
  // The box around every pixel within `tolerance` of the colour; count 0 when there is none.
  struct Found {
    int count = 0, left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
  };
  Found Where(int r, int g, int b, int tolerance) const {
    Found f;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        const unsigned char* p = At(x, y);
        if (std::abs(p[0] - r) > tolerance || std::abs(p[1] - g) > tolerance || std::abs(p[2] - b) > tolerance)
          continue;
        ++f.count;
        f.left = std::min(f.left, x);
        f.right = std::max(f.right, x);
        f.top = std::min(f.top, y);
        f.bottom = std::max(f.bottom, y);
      }
    return f;
  }
  int DistinctColours() const {
    std::set<int> seen;
    for (size_t i = 0; i + 2 < rgb.size(); i += 3 * 7) seen.insert(rgb[i] << 16 | rgb[i + 1] << 8 | rgb[i + 2]);
    return static_cast<int>(seen.size());
  }
  // Pixels within `tolerance` of the colour (per channel).
  int Count(int r, int g, int b, int tolerance) const {
    int n = 0;
    for (size_t i = 0; i + 2 < rgb.size(); i += 3)
      if (std::abs(rgb[i] - r) <= tolerance && std::abs(rgb[i + 1] - g) <= tolerance &&
          std::abs(rgb[i + 2] - b) <= tolerance)
        ++n;
    return n;
  }
  // Pixels near the colour inside the rectangle given in shares of the width and height.
  int CountIn(double x0, double y0, double x1, double y1, int r, int g, int b, int tolerance) const {
    int n = 0;
    for (int y = static_cast<int>(y0 * height); y < static_cast<int>(y1 * height); ++y)
      for (int x = static_cast<int>(x0 * width); x < static_cast<int>(x1 * width); ++x) {
        const unsigned char* p = At(x, y);
        if (std::abs(p[0] - r) <= tolerance && std::abs(p[1] - g) <= tolerance && std::abs(p[2] - b) <= tolerance) ++n;
      }
    return n;
  }
  // Mean colour of the top rows, away from the interface in the corners.
  std::array<double, 3> SkyTop() const {
    std::array<double, 3> sum{};
    int n = 0;
    for (int y = 2; y < 12; ++y)
      for (int x = width / 3; x < 2 * width / 3; ++x, ++n)
        for (int c = 0; c < 3; ++c) sum[static_cast<size_t>(c)] += At(x, y)[c];
    for (double& v : sum) v /= n;
    return sum;
  }
};
