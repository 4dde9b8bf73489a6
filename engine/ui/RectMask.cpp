/*
 * Ensures its object has a layout rectangle and signals a redraw when it is enabled or disabled.
 */
#include "engine/ui/RectMask.h"

#include "engine/core/Object.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/VisualChanges.h"

namespace engine {

void RectMask::Awake() { GetObject().GetOrAddComponent<LayoutRect>(); }
void RectMask::OnEnable() { VisualChanges::Raise(); }
void RectMask::OnDisable() { VisualChanges::Raise(); }

} // namespace engine
