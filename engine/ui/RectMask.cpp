#include "engine/ui/RectMask.h"

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VisualChanges.h"

namespace engine {

void RectMask::Awake() { GetObject().GetOrAddComponent<RectTransform>(); }
void RectMask::OnEnable() { VisualChanges::Raise(); }
void RectMask::OnDisable() { VisualChanges::Raise(); }

} // namespace engine
