#pragma once

namespace Quillory {

// The player's consent to the privacy policy, kept in the save file as "GDPR_AGREEMENT"
// (so a data reset asks again).
class GDPRCheck {
public:
    // False when never stored.
    static bool hasAgreement();
    static void setHasAgreement(bool value);
    // True for Dutch, English, French, German, Italian, Polish, Portuguese and Spanish
    // devices. The boot asks for consent whatever this says.
    static bool isNeedGDPRLang();
};

}  // namespace Quillory
