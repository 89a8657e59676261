// The 3D presenter: its layout constraints.
#include "QORV3DLayPresenter.h"

QOR_IMPLEMENT_CLASS(QORV3DLayPresenter, QORV3DLayContainer, "QORWidgets3D")

QORV3DLayPresenter::QORV3DLayPresenter(QORCommand* father, const QORString& name) : QORV3DLayContainer(father, name) {}

QORV3DLayPresenter::~QORV3DLayPresenter() = default;
