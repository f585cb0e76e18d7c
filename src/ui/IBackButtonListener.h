// Something that hears the back key through BackButtonRegister.
#pragma once

class IBackButtonListener {
 public:
  virtual ~IBackButtonListener() = default;
  virtual void OnBackButtonClicked() = 0;
};
