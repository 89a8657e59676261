// QORSYPMetaClassBuilder: declares a class's introspection members, then makes its meta-class.
#pragma once

#include "QORObjectMacros.h"
#include "QORSYPMetaClass.h"

#include <memory>

// A class's builder is created by name ("<class>SYPMetaClassBuilder") through its creation
// function fctCreate<class>SYPMetaClassBuilder, which runs, in this order: the constructor with
// the class name and two further name fields; one properties call per list (SetProperties_int,
// SetProperties_QORUnicodeString, the general SetProperties); SetEvents; SetEventHandlers;
// CreateMetaClass. QORSYPBuilderMacros.h writes such a function from tables of rows.
// Members keep the order of the calls and of the rows. Once the meta-class is made, further
// declarations are refused (a check report each): a published meta-class never changes.
class QORSYPMetaClassBuilder : public QORBaseUnknown {
  QOR_DECLARE_CLASS(QORSYPMetaClassBuilder)

 public:
  QORSYPMetaClassBuilder(const char* className, const char* namespaceName, const char* namespacePrefix);

  const char* GetClassName() const;
  const char* GetNamespaceName() const;
  const char* GetNamespacePrefix() const;

  // count rows; a row without name is reported and skipped.
  void SetProperties_int(int count, const QORSYPPropertyRow_int* rows);
  void SetProperties_QORUnicodeString(int count, const QORSYPPropertyRow_QORUnicodeString* rows);
  void SetProperties(int count, const QORSYPPropertyRow* rows);
  void SetEvents(int count, const QORSYPEventRow* rows);
  void SetEventHandlers(int count, const QORSYPEventHandlerRow* rows);

  // Makes the meta-class: creator builds a default instance (null: the class cannot be
  // instantiated by name), baseClassName names the introspection class it extends (null or ""
  // for none), entries are the routed-event entry points of a class that holds handlers.
  // S_OK when made; S_FALSE when a meta-class of that name exists already (that one stays and
  // GetMetaClass returns it); E_FAIL without class name.
  HRESULT CreateMetaClass(QORCreateFunction creator, const char* baseClassName,
                          const QORSYPRoutedEventEntries* entries = nullptr);

  // Further property rows of className, kept apart from its builder (a source file of the
  // class's area that declares one group of its properties). CreateMetaClass appends them
  // after the builder's own rows, in the order they were given. The rows are not copied: they
  // must live as long as the process (a static table). Rows for a class whose meta-class is
  // made already are refused with a check report: a published meta-class never changes.
  // Call it when the library loads (a registration at static initialisation).
  static void AddClassProperties(const char* className, int count, const QORSYPPropertyRow* rows);
  static void AddClassProperties_int(const char* className, int count, const QORSYPPropertyRow_int* rows);
  static void AddClassProperties_QORUnicodeString(const char* className, int count,
                                                  const QORSYPPropertyRow_QORUnicodeString* rows);

  // The meta-class of the builder's class once CreateMetaClass ran, else null.
  QORSYPMetaClass* GetMetaClass() const { return _made; }

 protected:
  ~QORSYPMetaClassBuilder() override;

 private:
  bool Accepting(int count, const void* rows, int line);
  template <class Row>
  void AddProperties(int count, const Row* rows);

  std::unique_ptr<QORSYPMetaClass, void (*)(QORSYPMetaClass*)> _pending;
  QORSYPMetaClass* _made = nullptr;
  std::string _className, _namespaceName, _namespacePrefix;
};
