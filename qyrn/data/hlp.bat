@ECHO OFF
:: HELP: with no word, the commands of the interpreter; with one, that command's own help.
IF "%1"=="" GOTO list
:: Only the commands that answer "/?" are asked, so that no program of that name is started.
FOR %%c IN (ALIAS BREAK CALL CD CHDIR CLS COLOR COPY DEL DIR ECHO ERASE EXIT FIND FOR GOTO IF MD MKDIR MORE MOVE PAUSE RD RMDIR SET SETLOCAL SHIFT TITLE TYPE) DO IF /i "%1"=="%%c" GOTO own
ECHO There is no further help for %1: type HELP for the list of commands.
GOTO :EOF

:own
CALL %1 /?
GOTO :EOF

:list
ECHO The commands of Qyrn are:
ECHO.
ECHO   ALIAS     Create an alias on a command.
ECHO   BREAK     Accepted and ignored.
ECHO   CALL      Call a script or a label from the current context.
ECHO   CD        Change the current directory (also CHDIR).
ECHO   CHCP      Not supported on this system.
ECHO   CLS       Clear the screen.
ECHO   COLOR     Set the colours of the console.
ECHO   COPY      Copy files or whole trees.
ECHO   DEL       Delete files (also ERASE).
ECHO   DIR       List files, in long or bare form, recursively with /S.
ECHO   ECHO      Print a message, or switch command echoing on or off.
ECHO   EXIT      Leave the interpreter.
ECHO   FIND      Print, number or count the lines that hold a string.
ECHO   FOR       Run commands for items, numbers, lines or files.
ECHO   GOTO      Go to a label of the script.
ECHO   HELP      Show this list, or the help of one command.
ECHO   IF        Run commands on a condition.
ECHO   MD        Create directories (also MKDIR).
ECHO   MORE      Show files a page at a time.
ECHO   MOVE      Move files or whole trees.
ECHO   PAUSE     Wait for a key.
ECHO   RD        Remove directories (also RMDIR).
ECHO   REM       A comment.
ECHO   REN       Rename a file (also RENAME).
ECHO   SET       Set, ask for or compute variables.
ECHO   SETLOCAL  Switch the options of the interpreter.
ECHO   SHIFT     Move the parameters of the script.
ECHO   START     Start a program in the background.
ECHO   TITLE     Set the title of the console.
ECHO   TYPE      Print files.
ECHO.
ECHO Type HELP followed by a command for its own help.
