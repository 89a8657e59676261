// QOR3DAppColorTemplate: the colour templates a user selects, as the value of "SelectedTemplate" of "QOR3DAppColorsGeneral".
#pragma once

// Any other value is the template "None": colours are left as they are.
enum QOR3DAppColorTemplate : int {
  QOR3DAppColorTemplateDefault = 0,       // "Default": the colour repositories' administrator values
  QOR3DAppColorTemplateHighContrast = 1,  // "HighContrast": each repository's high-contrast companion
  QOR3DAppColorTemplateUserDefined = 2    // "UserDefined", or a custom template's name: the user's values
};
