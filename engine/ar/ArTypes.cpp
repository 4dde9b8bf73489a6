#include "engine/ar/ArTypes.h"

#include "engine/ar/ImageTarget.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/UiFieldCodecs.h"

namespace engine {

void RegisterArTypes() {
    ComponentRegistry::Register<ImageTarget>("ImageTarget")
        .Property<std::string>("targetName", &ImageTarget::TargetName, &ImageTarget::SetTargetName)
        .Property<std::shared_ptr<const Texture>>("picture", &ImageTarget::Picture, &ImageTarget::SetPicture)
        .Property<Ref<Object>>("content", &ImageTarget::Content, &ImageTarget::SetContent);
}

} // namespace engine
