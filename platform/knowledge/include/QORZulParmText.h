// QORZulParmText: a knowledge parameter's value as a field shows it, and the reading of what a user types into that field.
#pragma once

#include "QORIZulParm.h"
#include "QORString.h"
#include "QORTypes.h"

// A field shows and takes values in the parameter's display unit (its magnitude's unit:
// millimetres, degrees); a parameter without a unit (real, dimensionless) as the value itself.
//
// Shown text: the number with up to 12 significant digits, so that unit conversions do not show
// their last-digit noise, followed by the unit's name without a space ("0.05mm", "45deg"); a
// value without a unit alone ("2"); a boolean "true" or "false".
//
// Typed text, read whole: optional spaces, a decimal number (digits, '.', an exponent; a leading
// '-' or '+'), optional spaces, optionally the parameter's own unit name, optional spaces, and
// nothing else. The number must be finite and, once read, lie within the bounds the
// parameter's manipulator enforces (QORIZulManipulator, display unit). A boolean takes "true",
// "false", "1" or "0".
class QORZulParmText {
 public:
  // "" for a null parameter.
  static QORUnicodeString Format(QORIZulParm* parm);
  // The value in the display unit; 0 for a null parameter.
  static double GetShownValue(QORIZulParm* parm);
  // S_OK and the value in the storage unit, ready for SetStoredValue. E_INVALIDARG (stored left
  // as it was) for a null parameter or a text that is not a whole finite number of the
  // parameter's unit; E_FAIL for a number outside the enforced bounds.
  static HRESULT Parse(QORIZulParm* parm, const QORUnicodeString& text, double& stored);
};
