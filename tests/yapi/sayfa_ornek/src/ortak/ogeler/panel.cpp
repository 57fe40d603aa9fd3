// Passes the given page to ayarla, so callers need not reach panelSayfasi themselves.
void sayfaAc(Sayfa sayfa) { panelSayfasi().ayarla(sayfa); }
