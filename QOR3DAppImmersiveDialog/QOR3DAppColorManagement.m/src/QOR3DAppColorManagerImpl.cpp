// The colour service: role slots and their data blocks, property bindings, and the clients' callbacks on changes.
#include "QOR3DAppColorManagerImpl.h"

#include "QOR3DAppColorRoleRegistry.h"
#include "QOR3DAppImmersiveDialogModule.h"
#include "QORCheck.h"
#include "QORSYP.h"
#include "QORSYPDataBlockFactory.h"
#include "QORVidColor.h"

#include <set>
#include <utility>

// Carries role colours from the settings to bound object properties and to client callbacks.
// Connect puts a colour into a data block and has the platform tie the property to it. When the
// settings report a change, OnColorsChanged first has RefreshRole write the new colours into the
// blocks, then calls the clients that watch a changed role. Blocks are filed by role id, bindings
// and clients by client id. Setters and callbacks may call back into this object, so both steps
// work on copies.
QOR3DAPP_IMPLEMENT_CLASS(QOR3DAppColorManagerImpl, QORBaseUnknown)

namespace {
// Creating, writing, connecting and disconnecting a block must all use this one name.
const QORUnicodeString kBlockProperty("prop");

// The caller owns the returned reference and must release it.
QORBaseUnknown* BoxColor(const QORVidRGBA& colour) {
  return QORBoxingOfQORVidColor::Box(
      QORVidColor(QORVidRGB(colour.GetRed(), colour.GetGreen(), colour.GetBlue()), colour.GetAlpha(), 1.0f, 0, 0));
}
}  // namespace

QOR3DAppColorManagerImpl::QOR3DAppColorManagerImpl() {
  _colorSettings.RegisterCallback([this](const std::vector<QOR3DAppColorRole>& roles) { OnColorsChanged(roles); });
}

QOR3DAppColorManagerImpl::~QOR3DAppColorManagerImpl() = default;

QORVidRGBA QOR3DAppColorManagerImpl::GetColor(const QOR3DAppColorRole& role, const QOR3DAppColorModifier& modifier) {
  QORVidRGBA colour = _colorSettings.GetColor(role);
  // The modifier changes a local copy; the colour in the settings stays as it is.
  if (modifier) modifier(colour);
  return colour;
}

// ---- data blocks ---------------------------------------------------------------------------

QOR3DAppColorManagerImpl::Block QOR3DAppColorManagerImpl::CreateBlock(const QORVidRGBA& colour) {
  QORSYPDataBlockFactory factory;
  QORBaseUnknown* box = BoxColor(colour);
  factory.AddProperty(kBlockProperty, "QORVidColor", 0, "", box, 1, 0, "");
  if (box) box->Release();
  // Adopt takes over the reference that came with the new block. One reference too many would keep
  // the count above 1, and RefreshRole would never drop the block.
  return Block::Adopt(factory.CreateDataBlock());
}

void QOR3DAppColorManagerImpl::SetBlockColor(QORSYPDataBlock* block, const QORVidRGBA& colour) {
  QORBaseUnknown* box = BoxColor(colour);
  // Only the value is replaced; the block itself stays, and with it the bindings made to it.
  if (block && box) block->SetProperty(kBlockProperty, box);
  if (box) box->Release();
}

// With 40 slots and 52 registered roles, id 45 grows the vector to 52 and succeeds, while id 60
// still fails. Growing may move the slots, so take a reference to a slot only after this call.
bool QOR3DAppColorManagerImpl::EnsureSlot(int id) {
  if (id < 0) return false;
  if (static_cast<size_t>(id) >= _roleSlots.size())
    _roleSlots.resize(static_cast<size_t>(QOR3DAppColorRoleRegistry::GetRoleCount()));
  // The registry decides which ids exist: an id it never gave has no slot to index.
  return static_cast<size_t>(id) < _roleSlots.size();
}

// ---- bindings ------------------------------------------------------------------------------

bool QOR3DAppColorManagerImpl::SameTarget(QORISYPIntrospectable* a, QORISYPIntrospectable* b) {
  if (!a || !b) return a == b;
  // Different interface pointers may lead to one object, so the implementations are compared and
  // not the pointers.
  return a->GetImpl() == b->GetImpl();
}

QOR3DAppColorManagerImpl::Bindings::iterator QOR3DAppColorManagerImpl::RemoveBinding(Bindings::iterator binding) {
  // Two clients may bind one property to one block; the platform keeps a single binding for the
  // four, which must last while either of ours does.
  bool shared = false;
  // If clients 1 and 2 bind the same property to the same unmodified role, removing the binding of
  // client 1 leaves the platform's link alone, and removing that of client 2 then ends it.
  for (auto other = _bindings.begin(); other != _bindings.end() && !shared; ++other)
    shared = other != binding && other->second.block == binding->second.block &&
             other->second.property == binding->second.property &&
             SameTarget(other->second.target, binding->second.target);
  if (!shared && binding->second.block && binding->second.target)
    QORSYP::Disconnect(binding->second.block, kBlockProperty, binding->second.target, binding->second.property);
  // The iterator after the erased one lets the callers' loops go on.
  return _bindings.erase(binding);
}

void QOR3DAppColorManagerImpl::Connect(int clientId, const QORISYPIntrospectable_var& target,
                                       const QORUnicodeString& property, const QOR3DAppColorRole& role,
                                       const QOR3DAppColorModifier& modifier) {
  if (!target) {
    Check_Pointer_Failed__("target", "No object to bind the colour to.", __FILE__, __LINE__);
    return;
  }
  const int id = role.GetID();
  if (!EnsureSlot(id)) {
    Check_TRUE_Failed__("role.GetID() < QOR3DAppColorRoleRegistry::GetRoleCount()",
                        "The role is not one of the role registry's; nothing is bound.", __FILE__, __LINE__);
    return;
  }
  // One binding per property of an object: a new one replaces the old, whatever role it followed.
  Disconnect(clientId, target, property);

  const QORVidRGBA colour = _colorSettings.GetColor(role);
  Block block;
  if (!modifier) {
    RoleSlot& slot = _roleSlots[static_cast<size_t>(id)];
    // Made at the first unmodified binding, or again after RefreshRole dropped it.
    if (!slot.block) slot.block = CreateBlock(colour);
    block = slot.block;
  } else {
    QORVidRGBA modified = colour;
    modifier(modified);
    block = CreateBlock(modified);
    // The modifier is kept with its block so that RefreshRole can apply it again to the role's
    // next colour.
    _roleSlots[static_cast<size_t>(id)].modified.push_back(ModifiedEntry{modifier, block});
  }
  // No binding is recorded without a block; a modified entry left with a null block is erased at
  // the role's next refresh.
  if (!block) return;
  QORSYP::Connect(block, kBlockProperty, target, property, 1);
  // The binding's own reference lifts the block's count above 1, which marks it as in use.
  _bindings.emplace(clientId, Binding{block, target, property});
}

void QOR3DAppColorManagerImpl::Disconnect(int clientId, const QORISYPIntrospectable_var& target,
                                          const QORUnicodeString& property) {
  auto range = _bindings.equal_range(clientId);
  for (auto binding = range.first; binding != range.second; ++binding) {
    if (SameTarget(binding->second.target, target) && binding->second.property == property) {
      RemoveBinding(binding);
      // Connect keeps one binding per client, object and property, so the first match is the only
      // one. The iterator is also invalid by now.
      return;
    }
  }
}

void QOR3DAppColorManagerImpl::DisconnectAllFor(int clientId, const QORISYPIntrospectable_var& target) {
  for (auto binding = _bindings.begin(); binding != _bindings.end();) {
    if (binding->first == clientId && SameTarget(binding->second.target, target))
      binding = RemoveBinding(binding);
    else
      ++binding;
  }
}

void QOR3DAppColorManagerImpl::DisconnectAll(int clientId) {
  for (auto binding = _bindings.begin(); binding != _bindings.end();) {
    if (binding->first == clientId)
      binding = RemoveBinding(binding);
    else
      ++binding;
  }
}

// ---- changes -------------------------------------------------------------------------------

void QOR3DAppColorManagerImpl::RefreshRole(const QOR3DAppColorRole& role) {
  if (!EnsureSlot(role.GetID())) return;
  const QORVidRGBA colour = _colorSettings.GetColor(role);
  // What to set is gathered first: a bound property's setter may bind or unbind again.
  std::vector<std::pair<Block, QORVidRGBA>> updates;
  RoleSlot& slot = _roleSlots[static_cast<size_t>(role.GetID())];
  if (slot.block) {
    // A count of 1 means that the slot is the last holder, so no binding follows this block.
    if (slot.block->GetRefCount() == 1)
      slot.block.Reset();
    else
      updates.emplace_back(slot.block, colour);
  }
  for (auto entry = slot.modified.begin(); entry != slot.modified.end();) {
    if (!entry->block || entry->block->GetRefCount() == 1) {
      entry = slot.modified.erase(entry);
      continue;
    }
    QORVidRGBA modified = colour;
    // The modifier starts from the new plain colour, not from its last result: one that halves
    // alpha turns a new 200 into 100, and repeated changes do not add up.
    if (entry->modifier) entry->modifier(modified);
    updates.emplace_back(entry->block, modified);
    ++entry;
  }
  // The list holds references of its own, so a block survives even if a setter removes its last
  // binding. The slot reference is not used here, because a setter that calls Connect may move the
  // slots.
  for (const auto& [block, value] : updates) SetBlockColor(block, value);
}

void QOR3DAppColorManagerImpl::OnColorsChanged(const std::vector<QOR3DAppColorRole>& roles) {
  // A client's callback may destroy the last manager.
  QORSmartPtr<QOR3DAppColorManagerImpl> keep(this);
  // Blocks come before callbacks, so the bindings have been given the new colours when a client is
  // told.
  for (const QOR3DAppColorRole& role : roles) RefreshRole(role);

  std::set<int> changedIds;
  for (const QOR3DAppColorRole& role : roles) changedIds.insert(role.GetID());
  // Callbacks may add or remove clients, which would upset a walk over the map itself. The ids are
  // copied, and each is looked up again before its call, so a client removed meanwhile is skipped.
  std::vector<int> clients;
  clients.reserve(_clients.size());
  for (const auto& [clientId, client] : _clients) clients.push_back(clientId);
  for (int clientId : clients) {
    auto found = _clients.find(clientId);
    if (found == _clients.end() || !found->second.callback) continue;
    // A client that watches 2, 5 and 9 gets one call with 5 and 9 when 5, 7, 9 and 5 changed: in
    // id order and without repeats.
    std::vector<QOR3DAppColorRole> watchedChanges;
    for (const auto& [id, role] : found->second.watched)
      if (changedIds.count(id)) watchedChanges.push_back(role);
    if (watchedChanges.empty()) continue;
    // A copy is called, since the callback may replace its own function or remove its client while
    // it runs.
    const QOR3DAppColorRolesCallback callback = found->second.callback;
    callback(watchedChanges);
  }
}

// ---- clients -------------------------------------------------------------------------------

void QOR3DAppColorManagerImpl::SetCallbackFunction(int clientId, QOR3DAppColorRolesCallback function) {
  // Makes the client's entry when there is none; an existing client keeps its watched roles.
  _clients[clientId].callback = std::move(function);
}

long QOR3DAppColorManagerImpl::AddCallback(int clientId, const QOR3DAppColorRole& role) {
  auto found = _clients.find(clientId);
  if (found == _clients.end()) return E_FAIL;
  return found->second.watched.emplace(role.GetID(), role).second ? S_OK : 1;
}

// An unknown id is ignored. Bindings are kept apart from clients and end through the Disconnect
// methods.
void QOR3DAppColorManagerImpl::RemoveClient(int clientId) { _clients.erase(clientId); }
