// Registers the UI widgets with the component registry ("Canvas", "RectTransform", "Image",
// "RawImage", "Text", "Button", "SubmitButton", "HorizontalLayoutGroup", "EventSystem").
#pragma once

namespace engine {
void RegisterUIComponents();
}  // namespace engine
