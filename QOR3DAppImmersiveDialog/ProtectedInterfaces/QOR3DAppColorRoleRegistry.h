// QOR3DAppColorRoleRegistry: turns the colour attributes that a repository's settings-metadata file declares into colour roles.
#pragma once

#include "QOR3DAppColorRole.h"
#include "QOR3DAppImmersiveDialogExport.h"
#include "QORIXMLDOMElement.h"
#include "QORString.h"

#include <list>
#include <set>
#include <utility>

// Which attributes of a settings repository are colours is never written in code: the
// installation describes each repository R in <install>/resources/SettingsMetadata/R.xml
// (searched along QORInstallPath), and every attribute declared there as a triple of unsigned
// integers becomes a role:
//   <st:attribute Name="ViewAligned"> ... <st:uint size="3"/> ... </st:attribute>
// Only "st:attribute" elements (anywhere, in document order), their "Name", and the "size" of
// the "st:uint" elements inside them (at any depth) are read; size "3" marks a colour.
//
// The roles belong to the session that registered them: those registered while a main
// application runs (QORApplication::MainApplication) are forgotten once it is gone or another
// one runs, and the next call starts from no roles and no repository tried. Within a session
// the registry only grows. A repository is read at most once per session, on the first
// LoadRepositoryMetadata or FindRole that names it, whether or not that yields roles; its roles
// get the next ids (from 0 in each session), lie next to each other in the role list, and live
// until the session ends, so pointers and iterators into the list stay valid that long; holders
// that outlive a session compare GetGeneration. Nothing is reported: a missing
// installation path or file, a file that does not parse or declares no colour leaves the
// repository without roles. User-interface thread only.
class ExportedByQOR3DAppImmersiveDialog QOR3DAppColorRoleRegistry {
 public:
  typedef std::list<QOR3DAppColorRole> RoleList;
  typedef RoleList::const_iterator RoleIterator;
  // First and end of a run of roles.
  typedef std::pair<RoleIterator, RoleIterator> RoleRange;

  // The id of roles that no repository holds (see MakeUnregisteredRole).
  static constexpr int UnregisteredRoleId = -1;

  QOR3DAppColorRoleRegistry() = delete;

  // Registers the roles of repository once: 0 when this call registered at least one role, 1 when
  // the repository was tried before, E_FAIL for an empty name or when nothing was registered.
  // A repository is marked tried before its file is read, so a failing one is not read again.
  // Reading stops at an "st:attribute" without "Name", or whose last "st:uint" has no "size";
  // the roles registered before stay.
  static long LoadRepositoryMetadata(const QORString& repository);

  // Loads repository when needed, then the first of its roles named attribute (exact names), or
  // null.
  static const QOR3DAppColorRole* FindRole(const QORString& repository, const QORString& attribute);

  // The roles of repository, without loading it; (end, end) when it has none.
  static RoleRange GetRepositoryRoles(const QORString& repository);
  // Every role, in registration (id) order.
  static RoleRange GetRoles();
  // The number of roles registered, which is the next id.
  static int GetRoleCount();
  // Changes each time the registry forgets its roles: a pointer or iterator into the role list
  // taken under another generation no longer points at a role.
  static unsigned GetGeneration();
  // True, with seen set to the current generation, when seen holds another one: what a holder
  // of pointers into the list, or of numbers counted per session, asks before using them.
  static bool GenerationChanged(unsigned& seen);
  // Every repository whose loading was attempted, in byte order of the names.
  static const std::set<QORString>& GetLoadedRepositories();

  // The full path of repository's metadata file, found along QORInstallPath; empty when the
  // variable is unset or empty, or no folder of it has the file.
  static QORUnicodeString GetMetadataPath(const QORString& repository);
  // The root element of repository's metadata file, or null when it is not found or does not parse.
  static QORIXMLDOMElement_var ParseMetadataFile(const QORString& repository);

  // A role that no repository holds, with id UnregisteredRoleId and the names given: what a
  // factory hands out for a role it cannot resolve, so that callers always get a role object.
  // Every colour operation treats it as unknown (no colour of its own, nothing bound to it).
  static QOR3DAppColorRole MakeUnregisteredRole(QORString repository, QORString attribute);

 private:
  struct State;
  static State& GetState();
};
