// Knowledge parameters: the base's identity and event name, and the stored-value interface with its dictionary rows.
#include "QORFillDictionary.h"
#include "QORIParmAsStored.h"
#include "QORIZulParm.h"

QOR_IMPLEMENT_CLASS(QORIZulParm, QORCallbackManager, "QORKnowledge")
QOR_IMPLEMENT_INTERFACE(QORIParmAsStored, "{3A5C7E9B-1D2F-4A6C-8E0B-2D4F6A8C0E1B}", "QORKnowledge")

QORIZulParm::~QORIZulParm() = default;

const char* QORIZulParm::ValueChangedEvt() { return "QORIZulParm_ValueChanged"; }

namespace {
typedef TIEQORIParmAsStored<QORIZulParm> TIEQORIParmAsStoredQORIZulParm;
// After the identifier above, which this file initialises first.
const bool g_registered = [] {
  QORFillDictionary::Register(QORIParmAsStored::GetIID(), QORIParmAsStored::MetaObject());
  QORFillDictionary::Register(QORIZulParm::MetaObject(), QORIParmAsStored::MetaObject(),
                              &QORCreateTIE<TIEQORIParmAsStoredQORIZulParm, QORIParmAsStored, QORIZulParm>, nullptr,
                              1);
  return true;
}();
}  // namespace
