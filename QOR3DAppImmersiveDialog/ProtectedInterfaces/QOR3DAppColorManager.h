// QOR3DAppColorManager: a component's handle on the colour service: colours of roles, painting, property bindings, change callbacks.
#pragma once

#include "QOR3DAppColorRole.h"
#include "QOR3DAppImmersiveDialogExport.h"
#include "QORISYPIntrospectable.h"
#include "QORString.h"
#include "QORTypes.h"
#include "QORVidRGBA.h"

#include <functional>

class QOR3DAppColorManagerImpl;
class QORGraphicAttributeSet;
class QORRep;
class QORViewer;

// Changes a colour in place (for instance halves its alpha); an empty modifier changes nothing.
typedef std::function<void(QORVidRGBA& colour)> QOR3DAppColorModifier;

// Each component holds one manager; all managers of the process share one implementation, made
// with the first and released with the last, which keeps the colours in one QOR3DAppColorSettings
// handle and follows its changes. A manager has a client id (1, 2, 3, ... never reused within a
// session; a new session counts from 1 again once no manager of an earlier one lives).
//
// Bindings. ConnectSypProperty makes a colour property of an introspectable object follow a role:
// the property takes the role's colour (through the modifier, when one is given) at once and
// after every change of the role, whoever changed it (a template, the colour customisation, a
// SetColor of any settings handle). All properties bound to a role without modifier share one
// data block, so one change reaches them all. Binding a property of an object again replaces its
// earlier binding by this manager, whatever role it followed. A binding keeps its target alive
// until it is disconnected: an object that binds its own properties through a manager it owns
// disconnects them (DisconnectAllSypProperties) before it is let go; the manager's destructor
// disconnects what is left.
//
// Roles. A role the role registry does not hold (an unregistered role, as the colour factory
// gives for a role it cannot resolve) has no colour of its own: readers give opaque black, and
// ConnectSypProperty reports it and binds nothing.
//
// Without an implementation every operation reports "_pImpl" and returns the colour type's
// default value (0, 0, 0, 0), E_FAIL, or nothing. User-interface thread only.
class ExportedByQOR3DAppImmersiveDialog QOR3DAppColorManager {
 public:
  QOR3DAppColorManager();
  // Disconnects this client's bindings and drops its callback; the last manager releases the
  // implementation.
  ~QOR3DAppColorManager();
  QOR3DAppColorManager(const QOR3DAppColorManager&) = delete;
  QOR3DAppColorManager& operator=(const QOR3DAppColorManager&) = delete;

  int GetClientId() const { return _clientId; }

  QORVidRGBA GetColor(const QOR3DAppColorRole& role, const QOR3DAppColorModifier& modifier = {}) const;
  // red << 24 | green << 16 | blue << 8 | alpha.
  unsigned int GetColorInt(const QOR3DAppColorRole& role, const QOR3DAppColorModifier& modifier = {}) const;
  void GetColorRGBA(const QOR3DAppColorRole& role, unsigned int& red, unsigned int& green, unsigned int& blue,
                    unsigned int& alpha, const QOR3DAppColorModifier& modifier = {}) const;
  // The representation's colour (QORRep::SetColorRGBA).
  void ApplyToRep(QORRep& rep, const QOR3DAppColorRole& role, const QOR3DAppColorModifier& modifier = {}) const;
  // The set's colour word becomes GetColorInt and its colour mode 0xFF; the rest of its attribute
  // word stays.
  void ApplyToGraphicAttrSet(QORGraphicAttributeSet& set, const QOR3DAppColorRole& role,
                             const QOR3DAppColorModifier& modifier = {}) const;

  // Binds target's property (of type "QORVidColor") to role; see Bindings above. The binding is
  // kept even when the target lacks the property (the introspection framework says why).
  void ConnectSypProperty(const QORISYPIntrospectable_var& target, const QORUnicodeString& property,
                          const QOR3DAppColorRole& role, const QOR3DAppColorModifier& modifier = {});
  // Ends this client's binding of that property; nothing when there is none.
  void DisconnectSypProperty(const QORISYPIntrospectable_var& target, const QORUnicodeString& property);
  void DisconnectAllSypPropertiesForIntrospectable(const QORISYPIntrospectable_var& target);
  void DisconnectAllSypProperties();

  // Sets or replaces this client's callback; replacing keeps the watched roles, a new entry
  // starts watching none. The callback gets the changed roles it watches, in ascending id order.
  void SetCallbackFunction(QOR3DAppColorRolesCallback function);
  // Watches role: S_OK when added, 1 when already watched, E_FAIL without a callback entry.
  long AddCallback(const QOR3DAppColorRole& role);
  // Drops the callback and the watched roles.
  void RemoveAllCallbacks();

  // True when the blue component of the viewer's background (its visualisation viewer's) is
  // above 0.5; false for a null viewer or one without visualisation viewer.
  bool GetIsLightBackground(const QORViewer* viewer) const;

 private:
  bool CheckImpl(int line) const;

  int _clientId;
  QOR3DAppColorManagerImpl* _pImpl;

  static QOR3DAppColorManagerImpl* _sharedImpl;
  static int _refs;
  static int _lastClientId;
  // The registry generation the ids were counted under (QOR3DAppColorRoleRegistry::GenerationChanged).
  static unsigned _idGeneration;
};
