// QOR3DAppColorManagerImpl: the one colour service behind every QOR3DAppColorManager: role slots, bindings, clients.
#pragma once

#include "QOR3DAppColorManager.h"
#include "QOR3DAppColorRole.h"
#include "QOR3DAppColorSettings.h"
#include "QORBaseUnknown.h"
#include "QORObjectMacros.h"
#include "QORSYPDataBlock.h"
#include "QORString.h"
#include "QORVar.h"
#include "QORVidRGBA.h"

#include <list>
#include <map>
#include <unordered_map>
#include <vector>

// A role's slot holds the data block that its unmodified bindings share and one block per
// modified binding; each block has one property "prop" of type "QORVidColor", and the bound
// properties follow it through the platform's property binding. Blocks that no binding uses any
// more are dropped at the role's next change.
class QOR3DAppColorManagerImpl : public QORBaseUnknown {
  QOR_DECLARE_CLASS(QOR3DAppColorManagerImpl)

 public:
  QOR3DAppColorManagerImpl();

  QORVidRGBA GetColor(const QOR3DAppColorRole& role, const QOR3DAppColorModifier& modifier);

  void Connect(int clientId, const QORISYPIntrospectable_var& target, const QORUnicodeString& property,
               const QOR3DAppColorRole& role, const QOR3DAppColorModifier& modifier);
  void Disconnect(int clientId, const QORISYPIntrospectable_var& target, const QORUnicodeString& property);
  void DisconnectAllFor(int clientId, const QORISYPIntrospectable_var& target);
  void DisconnectAll(int clientId);

  void SetCallbackFunction(int clientId, QOR3DAppColorRolesCallback function);
  long AddCallback(int clientId, const QOR3DAppColorRole& role);
  void RemoveClient(int clientId);

 protected:
  ~QOR3DAppColorManagerImpl() override;

 private:
  typedef QORSmartPtr<QORSYPDataBlock> Block;
  struct ModifiedEntry {
    QOR3DAppColorModifier modifier;
    Block block;
  };
  struct RoleSlot {
    Block block;
    std::list<ModifiedEntry> modified;
  };
  struct Binding {
    Block block;
    QORISYPIntrospectable_var target;
    QORUnicodeString property;
  };
  struct Client {
    QOR3DAppColorRolesCallback callback;
    std::map<int, QOR3DAppColorRole> watched;  // by id
  };
  typedef std::unordered_multimap<int, Binding> Bindings;

  // True when role id has a slot, which is made when needed; an id outside the registry's roles
  // has none.
  bool EnsureSlot(int id);
  static Block CreateBlock(const QORVidRGBA& colour);
  static void SetBlockColor(QORSYPDataBlock* block, const QORVidRGBA& colour);
  static bool SameTarget(QORISYPIntrospectable* a, QORISYPIntrospectable* b);
  // Ends the platform binding of one of ours (unless another of ours binds the same) and forgets it.
  Bindings::iterator RemoveBinding(Bindings::iterator binding);

  void OnColorsChanged(const std::vector<QOR3DAppColorRole>& roles);
  void RefreshRole(const QOR3DAppColorRole& role);

  std::vector<RoleSlot> _roleSlots;
  Bindings _bindings;
  QOR3DAppColorSettings _colorSettings;
  std::unordered_map<int, Client> _clients;
};
