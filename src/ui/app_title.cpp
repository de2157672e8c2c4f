// The application title shown on the task bar and in message boxes.
extern const wchar_t* const kApplicationTitle;
const wchar_t* const kApplicationTitle = L"tavrel";
