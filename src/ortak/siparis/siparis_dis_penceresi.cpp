#include "ortak/siparis/siparis_dis_penceresi.h"

#include "ortak/siparis/siparis_girisi_durum.h"

namespace siparis_girisi {

// Until the dialog is built the register offers nothing here.
QCoro::Task<> disPenceresi(detail::SiparisGirisiDurumu *, QWidget *) { co_return; }

}  // namespace siparis_girisi
