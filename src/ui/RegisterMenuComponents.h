// Registers the screens and their parts, the menu widgets and the visibility tweens with the
// component registry.
#pragma once

void RegisterMenuComponents();
