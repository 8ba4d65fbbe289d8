/*
 * A shared material wins over the image's own, which stays kept meanwhile.
 */
#include "engine/ui/Image.h"

namespace engine {

Material& Image::material() {
  if (shared_) return *shared_;
  if (!own_) own_ = std::make_unique<Material>();
  return *own_;
}

const Material* Image::materialIfAny() const { return shared_ ? shared_ : own_.get(); }

}  // namespace engine
