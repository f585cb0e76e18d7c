// Registers the menu widgets and the visibility tweens with the component registry.
#pragma once

void RegisterMenuComponents();
