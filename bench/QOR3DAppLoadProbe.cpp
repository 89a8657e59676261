// A process of its own in which the library is loaded once, by name, as a host loads it: it
// prints the nanoseconds the load took, and fails unless the library made its 66 dictionary
// entries. The load benchmark starts it once per iteration, since a process loads a library
// only once.
#include "QOR3DAppBenchSession.h"
#include "QORFillDictionary.h"
#include "QOROMModule.h"

#include <chrono>
#include <cstdio>
#include <string>

int main() {
  const char* const library = "QOR3DAppImmersiveDialog";
  QOR3DAppBenchSession env;
  const auto start = std::chrono::steady_clock::now();
  const HRESULT loaded = env.Session().LoadLibrary(library);
  const auto end = std::chrono::steady_clock::now();
  if (loaded != S_OK) {
    std::fprintf(stderr, "the library did not load\n");
    return 1;
  }
  const size_t rows = QORObjectDictionary::Rows(library).size();
  if (rows != 66) {
    std::fprintf(stderr, "the library made %zu dictionary entries, not 66\n", rows);
    return 1;
  }
  std::printf("%lld\n", static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(end - start).count()));
  return 0;
}
