// Writes every generated texture and sprite as PNG, contact sheets of them, and small shaded
// renders of the meshes into a folder (default /tmp/acorn_assets), to look at what the
// generators make. Built on demand by tools/dump_assets.sh; not part of the game.
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "content/AssetLibrary.h"

namespace {

// The pixels must be four bytes each in tightly packed rows, because the stride passed is width *
// 4.
void WritePng(const std::filesystem::path& path, const platform::Image& image) {
  stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4);
}

// Lays images out in rows on a checkerboard (so transparency shows).
platform::Image Sheet(const std::vector<const platform::Image*>& images, int columns, int cell) {
  // Rounds up so a part-filled last row gets its space: 10 images in 8 columns give (10 + 7) / 8 =
  // 2 rows. No images give 0, which the height below raises to one blank row.
  int rows = (static_cast<int>(images.size()) + columns - 1) / columns;
  platform::Image sheet;
  sheet.width = columns * cell;
  sheet.height = std::max(rows, 1) * cell;
  // Filling with 255 makes the sheet opaque; the loops below change only the colour bytes.
  sheet.rgba.assign(static_cast<size_t>(sheet.width) * sheet.height * 4, 255);
  for (int y = 0; y < sheet.height; ++y) {
    for (int x = 0; x < sheet.width; ++x) {
      uint8_t v = ((x / 8 + y / 8) % 2) ? 200 : 150;
      uint8_t* p = sheet.Pixel(x, y);
      p[0] = p[1] = p[2] = v;
    }
  }
  for (size_t i = 0; i < images.size(); ++i) {
    const platform::Image& img = *images[i];
    int ox = static_cast<int>(i % columns) * cell, oy = static_cast<int>(i / columns) * cell;
    // Fits the longer side into the cell less a two-pixel margin on each side, enlarging small
    // images too. In a 130 cell, a 256x128 image gets scale 126 / 256 and is drawn 126x63. The
    // cell must be larger than 4.
    float scale = static_cast<float>(cell - 4) / std::max(img.width, img.height);
    int w = static_cast<int>(img.width * scale), h = static_cast<int>(img.height * scale);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        // Nearest-pixel sampling; the min keeps a rounded-up division from reading past the last
        // column or row.
        const uint8_t* s = img.Pixel(std::min(static_cast<int>(x / scale), img.width - 1),
                                     std::min(static_cast<int>(y / scale), img.height - 1));
        uint8_t* d = sheet.Pixel(ox + 2 + x, oy + 2 + y);
        float a = s[3] / 255.0f;
        for (int k = 0; k < 3; ++k)
          d[k] = static_cast<uint8_t>(s[k] * a + d[k] * (1 - a));
      }
    }
  }
  return sheet;
}

// A tiny z-buffered render: orthographic view from the front-left above, Lambert light, vertex
// colour times an optional texture. Back faces (by the generators' winding) are skipped, so a
// winding fault shows as holes.
platform::Image Render(const platform::MeshData& mesh, const platform::Image* texture, int size,
                       float yaw) {
  platform::Image out;
  out.width = out.height = size;
  out.rgba.assign(static_cast<size_t>(size) * size * 4, 0);
  // Smaller z is nearer, so each pixel starts very far away and the first triangle to cover it
  // wins.
  std::vector<float> depth(static_cast<size_t>(size) * size, 1e9f);
  glm::vec3 lo(1e9f), hi(-1e9f);
  for (const glm::vec3& p : mesh.positions) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  glm::vec3 centre = (lo + hi) * 0.5f;
  // Half the diagonal of the bounds is a radius that holds the mesh at every yaw, so turning never
  // pushes it out of the picture. The small addition avoids dividing by zero when all points
  // coincide.
  float extent = glm::length(hi - lo) * 0.5f + 1e-6f;
  // Camera looks along +z (into the screen) after turning the model; x right, y up.
  glm::mat4 turn = glm::rotate(glm::mat4(1.0f), -0.45f, {1, 0, 0}) *
                   glm::rotate(glm::mat4(1.0f), yaw, {0, 1, 0});
  // This direction is in the mesh's own axes, since the normals are used without the turn. A
  // surface therefore keeps its brightness when yaw changes.
  glm::vec3 light = glm::normalize(glm::vec3(-0.4f, 0.8f, -0.5f));
  auto project = [&](const glm::vec3& p) {
    glm::vec3 q = glm::vec3(turn * glm::vec4(p - centre, 1.0f));
    // Maps -extent..extent to 0..size and flips y so that up is towards row 0. With size 200 and
    // extent 2, q.x = 1 lands at (0.25 + 0.5) * 200 = 150. The z stays in mesh units, for depth
    // comparison only.
    return glm::vec3((q.x / extent * 0.5f + 0.5f) * size, (0.5f - q.y / extent * 0.5f) * size, q.z);
  };
  for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
    uint32_t i[3] = {mesh.indices[t], mesh.indices[t + 1], mesh.indices[t + 2]};
    glm::vec3 s[3] = {project(mesh.positions[i[0]]), project(mesh.positions[i[1]]),
                      project(mesh.positions[i[2]])};
    // Screen y points down, so counter-clockwise-from-outside shows as a negative area here.
    float area = (s[1].x - s[0].x) * (s[2].y - s[0].y) - (s[2].x - s[0].x) * (s[1].y - s[0].y);
    // Also drops triangles seen edge-on, whose zero area would break the divisions below.
    if (area >= 0.0f) continue;
    int x0 = std::max(0, static_cast<int>(std::min({s[0].x, s[1].x, s[2].x})));
    int x1 = std::min(size - 1, static_cast<int>(std::max({s[0].x, s[1].x, s[2].x})) + 1);
    int y0 = std::max(0, static_cast<int>(std::min({s[0].y, s[1].y, s[2].y})));
    int y1 = std::min(size - 1, static_cast<int>(std::max({s[0].y, s[1].y, s[2].y})) + 1);
    for (int y = y0; y <= y1; ++y) {
      for (int x = x0; x <= x1; ++x) {
        float px = x + 0.5f, py = y + 0.5f;
        // Barycentric weights taken at the pixel centre. Inside a front-facing triangle both the
        // numerator and the area are negative, so the weights come out positive; a negative weight
        // means the pixel lies outside.
        float w0 = ((s[1].x - px) * (s[2].y - py) - (s[2].x - px) * (s[1].y - py)) / area;
        float w1 = ((s[2].x - px) * (s[0].y - py) - (s[0].x - px) * (s[2].y - py)) / area;
        float w2 = 1.0f - w0 - w1;
        if (w0 < 0 || w1 < 0 || w2 < 0) continue;
        float z = w0 * s[0].z + w1 * s[1].z + w2 * s[2].z;
        size_t at = static_cast<size_t>(y) * size + x;
        // On equal depth the triangle drawn first stays.
        if (z >= depth[at]) continue;
        depth[at] = z;
        glm::vec3 n = glm::normalize(w0 * mesh.normals[i[0]] + w1 * mesh.normals[i[1]] +
                                     w2 * mesh.normals[i[2]]);
        // Colours are optional and default to white. Normals are needed for every vertex, and uvs
        // whenever a texture is passed.
        glm::vec4 c = mesh.colors.empty() ? glm::vec4(1.0f)
                                          : w0 * mesh.colors[i[0]] + w1 * mesh.colors[i[1]] +
                                                w2 * mesh.colors[i[2]];
        if (texture) {
          glm::vec2 uv = w0 * mesh.uvs[i[0]] + w1 * mesh.uvs[i[1]] + w2 * mesh.uvs[i[2]];
          // Wraps coordinates so the texture repeats: 1.25 becomes 0.25 and -0.25 becomes 0.75.
          uv -= glm::floor(uv);
          const uint8_t* p =
              texture->Pixel(std::min(int(uv.x * texture->width), texture->width - 1),
                             std::min(int(uv.y * texture->height), texture->height - 1));
          // The texture's alpha is replaced by 255, so transparent texels still draw as solid
          // colour.
          c *= glm::vec4(p[0], p[1], p[2], 255) / 255.0f;
        }
        // Surfaces turned away from the light keep 0.35 of their colour, and those facing it
        // directly reach 1.0.
        float lit = 0.35f + 0.65f * std::max(0.0f, glm::dot(n, light));
        uint8_t* d = out.Pixel(x, y);
        for (int k = 0; k < 3; ++k)
          d[k] = static_cast<uint8_t>(std::clamp(c[k] * lit, 0.0f, 1.0f) * 255);
        // Covered pixels become opaque while the rest keep alpha 0, which lets the checkerboard of
        // Sheet show around the mesh.
        d[3] = 255;
      }
    }
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path dir = argc > 1 ? argv[1] : "/tmp/acorn_assets";
  std::filesystem::create_directories(dir);
  acorn::AssetSettings settings;
  auto library = acorn::AssetLibrary::Build(
      settings, [](const std::string& line) { std::printf("%s\n", line.c_str()); });
  // These hold pointers, not copies, so the library and the views must outlive the Sheet calls
  // that read them.
  std::vector<const platform::Image*> textures, sprites, renders;
  for (const std::string& name : library->TextureNames()) {
    textures.push_back(library->Texture(name));
    WritePng(dir / ("texture_" + name + ".png"), *textures.back());
  }
  for (const std::string& name : library->SpriteNames()) {
    sprites.push_back(library->Sprite(name));
    WritePng(dir / ("sprite_" + name + ".png"), *sprites.back());
  }
  WritePng(dir / "sheet_textures.png", Sheet(textures, 8, 130));
  WritePng(dir / "sheet_sprites.png", Sheet(sprites, 12, 100));
  std::vector<const platform::Image*> pictures;
  const acorn::SpriteLists& spriteLists = library->Sprites();
  // Pictures appear list after list, in the order the game's lists give them. Sheet dereferences
  // every pointer, so each listed name must resolve to a sprite.
  for (const auto* list : {&spriteLists.advice, &spriteLists.questHelp1, &spriteLists.questHelp2}) {
    for (const std::string& name : *list)
      pictures.push_back(library->Sprite(name));
  }
  WritePng(dir / "sheet_pictures.png", Sheet(pictures, 9, 200));
  std::vector<platform::Image> views;
  for (const std::string& name : library->MeshNames()) {
    const platform::MeshData* mesh = library->Mesh(name);
    std::printf("%-22s %6zu triangles %6zu vertices\n", name.c_str(), mesh->TriangleCount(),
                mesh->positions.size());
    // Meshes that match none of the names below are drawn with vertex colours alone.
    const platform::Image* texture = nullptr;
    if (name == "squirrel_body") texture = library->Texture("skin_body_classic");
    if (name == "squirrel_wings") texture = library->Texture("skin_wings_classic");
    if (name.find("trunk") != std::string::npos || name == "house_hollow") {
      texture = library->Texture("bark");
    }
    // Two views about 100 degrees apart; with 8 columns, each row of the sheet shows four meshes.
    for (float yaw : {0.8f, 2.6f})
      views.push_back(Render(*mesh, texture, 200, yaw));
  }
  // Pointers are taken only once views is complete, because growing the vector could move its
  // images and leave earlier pointers dangling.
  for (const platform::Image& view : views)
    renders.push_back(&view);
  WritePng(dir / "sheet_meshes.png", Sheet(renders, 8, 200));
  // The squirrel close up, in every skin, wings spread.
  std::vector<platform::Image> closeUps;
  const auto& lists = library->Textures();
  // Body and wing skins are paired by index, so skinWings needs at least as many entries as
  // skinBody.
  for (size_t skin = 0; skin < lists.skinBody.size(); ++skin) {
    platform::MeshData both = library->Squirrel().body;
    const platform::MeshData& wings = library->Squirrel().wings;
    // Body and wings are separate renders, each centred and scaled to its own bounds, so their
    // sizes in the sheet can't be compared.
    closeUps.push_back(Render(both, library->Texture(lists.skinBody[skin]), 300, 0.8f));
    closeUps.push_back(Render(wings, library->Texture(lists.skinWings[skin]), 300, 0.8f));
  }
  // Two extra body views follow the skins: one with vertex colours only from another side, and one
  // turned about half a circle with the classic skin.
  closeUps.push_back(Render(library->Squirrel().body, nullptr, 300, -1.2f));
  closeUps.push_back(
      Render(library->Squirrel().body, library->Texture("skin_body_classic"), 300, 3.14f));
  std::vector<const platform::Image*> closeUpPointers;
  for (const platform::Image& view : closeUps)
    closeUpPointers.push_back(&view);
  // Six columns hold three body and wing pairs per row.
  WritePng(dir / "sheet_squirrel.png", Sheet(closeUpPointers, 6, 300));
  std::printf("written to %s\n", dir.c_str());
  return 0;
}
