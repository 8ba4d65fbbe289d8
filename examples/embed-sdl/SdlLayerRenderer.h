#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <filesystem>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "tandory/Renderer.h"

// This game's renderer, shared by its own screen and the layer: an SDL
// renderer with SDL_image for pictures and SDL_ttf for text. Pictures and
// rendered text are kept while the renderer lives (text only while it is drawn).
class SdlLayerRenderer final : public tandory::Renderer {
 public:
  explicit SdlLayerRenderer(SDL_Renderer* renderer);
  ~SdlLayerRenderer() override;
  SdlLayerRenderer(const SdlLayerRenderer&) = delete;
  SdlLayerRenderer& operator=(const SdlLayerRenderer&) = delete;

  TextureId LoadTexture(const std::filesystem::path& file) override;
  tandory::Size TextureSize(TextureId texture) const override;
  tandory::Size MeasureText(std::string_view text, int32_t pixelSize, bool bold) override;
  void DrawQuad(const Quad& quad) override;
  void DrawText(const TextRun& run) override;
  void SetClip(const tandory::Box& box) override;
  void BeginLayer(int32_t screenWidth, int32_t screenHeight) override;
  void EndLayer() override;

  // The game's own drawing: an upright box of one colour, a line of text at a point.
  void FillBox(const tandory::Box& box, tandory::Color color);
  void Print(std::string_view text, int32_t pixelSize, tandory::Point topLeft, tandory::Color color);

 private:
  struct Picture {
    SDL_Texture* texture = nullptr;
    tandory::Size size;
  };
  using TextKey = std::tuple<std::string, int32_t, bool>;
  struct Label {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    bool drawn = true;  // since the last EndLayer
  };

  TTF_Font* Font(int32_t pixelSize, bool bold);
  const Label* LabelOf(std::string_view text, int32_t pixelSize, bool bold);
  void DrawCorners(SDL_Texture* texture, const tandory::Point corners[4], float u0, float v0, float u1, float v1,
                   tandory::Color color);

  SDL_Renderer* renderer_;
  int32_t screenWidth_ = 0, screenHeight_ = 0;
  std::map<std::filesystem::path, TextureId> byFile_;
  std::vector<Picture> pictures_;  // texture id - 1
  std::map<std::pair<int32_t, bool>, TTF_Font*> fonts_;
  std::map<TextKey, Label> labels_;
};
