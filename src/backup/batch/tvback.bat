@if (@CodeSection == @Batch) @then
@echo off
rem tvback.bat "<folder>" "<file name>" ["<key>" ...]
rem
rem Writes the registry keys given from the third argument on (HKCU\... or HKLM\...) into
rem the one registry file <folder>\<file name>: UTF-16 with a single header and the keys in
rem the order given, so that importing the file with regedit restores exactly those keys.
rem With no key the file holds the header alone.
rem
rem reg.exe exports each key into a file of its own in a private working folder under
rem TEMP; the JScript at the end of this file joins them, because cmd.exe cannot copy
rem UTF-16 text without turning it into the console's code page. The working folder goes
rem on every way out, and the target file is written only when every key was exported.
rem
rem Every argument is data: it is only used inside double quotes, delayed expansion stays
rem off so that "!" is text, and nothing is handed on through "call". The programs run
rem from the system folder, never from the current one.
rem
rem Exit status: 0 done; 1 wrong arguments or no such folder; 2 a key could not be
rem exported; 3 the file could not be written or the script host did not run.
setlocal EnableExtensions DisableDelayedExpansion
if "%~1"=="" exit /b 1
if "%~2"=="" exit /b 1
if not exist "%~1\" exit /b 1
if not defined TEMP exit /b 3
set "TVBK_SYS=%SystemRoot%\System32"

:work
set "TVBK_WORK=%TEMP%\tvback.%RANDOM%%RANDOM%"
if exist "%TVBK_WORK%" goto work
mkdir "%TVBK_WORK%" >nul 2>&1
if not exist "%TVBK_WORK%\" exit /b 3
rem The script host wants a script file: this file under a .js name.
copy /b /y "%~f0" "%TVBK_WORK%\join.js" >nul 2>&1
if not exist "%TVBK_WORK%\join.js" (
  set TVBK_STATUS=3
  goto done
)

set TVBK_COUNT=0
:next
if "%~3"=="" goto join
set /a TVBK_COUNT+=1
"%TVBK_SYS%\reg.exe" export "%~3" "%TVBK_WORK%\%TVBK_COUNT%.reg" /y >nul 2>&1
if errorlevel 1 (
  set TVBK_STATUS=2
  goto done
)
shift /3
goto next

:join
"%TVBK_SYS%\cscript.exe" //nologo //E:JScript "%TVBK_WORK%\join.js" "%~1" "%~2" "%TVBK_WORK%" %TVBK_COUNT%
if not errorlevel 1 (
  set TVBK_STATUS=0
  goto done
)
if errorlevel 2 goto joinfailed
rem Exit status 1 comes from the script host, not from the script: Wine's knows no //E
rem switch and picks the engine by the file's extension alone.
"%TVBK_SYS%\cscript.exe" //nologo "%TVBK_WORK%\join.js" "%~1" "%~2" "%TVBK_WORK%" %TVBK_COUNT%
if not errorlevel 1 (
  set TVBK_STATUS=0
  goto done
)
:joinfailed
rem Wine's "set" clears the exit status: test it first.
if errorlevel 10 if not errorlevel 11 (
  set TVBK_STATUS=1
  goto done
)
set TVBK_STATUS=3

:done
rd /s /q "%TVBK_WORK%" >nul 2>&1
exit /b %TVBK_STATUS%
@end

// Joins the keys that reg.exe exported into one registry file. Arguments: the folder, the
// file name, the working folder and the number of exports in it (1.reg, 2.reg, ...).
// Exit status: 0 done; 10 the name is no plain file name or the folder is missing; 11 an
// export is not a registry file; 12 the file could not be written.
var HEADER = "Windows Registry Editor Version 5.00";
var CRLF = "\r\n";
var FOR_READING = 1, UNICODE = -1;

function ReadUnicode(fso, path) {
  var stream = fso.OpenTextFile(path, FOR_READING, false, UNICODE);
  var text = stream.AtEndOfStream ? "" : stream.ReadAll();
  stream.Close();
  return text.charAt(0) == "\uFEFF" ? text.substring(1) : text;
}

function Join(args) {
  var fso = new ActiveXObject("Scripting.FileSystemObject");
  var folder = args(0), name = args(1), work = args(2), count = parseInt(args(3), 10);
  // The file must lie in the folder itself: no path, drive, stream or device.
  if (!/^[^\\\/:*?"<>|]+$/.test(name) || /^\.+$/.test(name)) return 10;
  if (!fso.FolderExists(folder) || isNaN(count)) return 10;

  var text = HEADER + CRLF;
  for (var i = 1; i <= count; i++) {
    var exported = ReadUnicode(fso, work + "\\" + i + ".reg");
    var headerEnd = exported.indexOf(CRLF);
    if (headerEnd < 0 || exported.substring(0, headerEnd) != HEADER) return 11;
    var body = exported.substring(headerEnd + CRLF.length).replace(/^(\r\n)+/, "").replace(/(\r\n)+$/, "");
    if (body.length > 0) text += CRLF + body + CRLF;
  }
  text += CRLF;

  // Written in full beside the exports first, so that a failure leaves an earlier backup.
  var joined = work + "\\joined.reg";
  var stream = fso.CreateTextFile(joined, true, true);  // overwrite; Unicode, with a BOM
  stream.Write(text);
  stream.Close();
  fso.CopyFile(joined, folder + "\\" + name, true);
  return 0;
}

var status;
try {
  status = Join(WScript.Arguments);
} catch (e) {
  status = 12;
}
WScript.Quit(status);
