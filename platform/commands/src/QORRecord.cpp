// The process's record and replay facility.
#include "QORRecord.h"

QOR_IMPLEMENT_CLASS(QORRecord, QORBaseUnknown, "QORCommands")

QORRecord* QORRecord::GetMain() {
  // Never released: components may consult it from any destructor, up to the process's end.
  static QORRecord* main = new QORRecord();
  return main;
}
