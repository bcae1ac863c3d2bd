// What the user's regional settings say about writing numbers.
#pragma once

// The decimal separator of the user's locale; '.' when the locale gives none.
char UserDecimalSeparator();
