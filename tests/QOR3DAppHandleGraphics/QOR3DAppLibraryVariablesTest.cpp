// A client linked against the library reads the library's variables where the library reads
// them: the client's copy of a variable is the only one, however the library was linked.
#include "QORI3DAppMouseMenuAvailability.h"
#include "QORI3DAppMouseMenuServices.h"

#include <gtest/gtest.h>

TEST(QOR3DAppLibraryVariables, AnInterfaceIdentifierIsOneVariableForTheClientAndTheLibrary) {
  EXPECT_EQ(&IID_QORI3DAppMouseMenuServices, &QORI3DAppMouseMenuServices::GetIID());
  EXPECT_EQ(&IID_QORI3DAppMouseMenuAvailability, &QORI3DAppMouseMenuAvailability::GetIID());
  EXPECT_EQ(QORFormatIID(IID_QORI3DAppMouseMenuServices), "{9688CDB9-246B-4397-BED5-DCD46E07B1FF}");
}
