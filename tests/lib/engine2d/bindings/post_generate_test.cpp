// The post-generation pass run as the build runs it, on a small module of two units: every
// rewrite applies, and a rewrite that matches nothing stops the build naming itself and the
// unit.
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <string>
#include <vector>

namespace
{

// Each line is what one rewrite matches; removing it must make the pass fail.
const char* const kTimestamp = "** Generated automatically by tolua++-1.0.93 on Mon Jan 1.\n";
// Holds the comment line together with the declaration, because the rewrite has to remove both: a
// unit made only of the header must come out as an empty comment block.
const char* const kOpenDeclaration =
    "/* Exported function */\nTOLUA_API int  tolua_Engine2d_open (lua_State* tolua_S);\n";
// The double cast, first to int and then to the enum, is the form for enum arguments. The pass
// turns it into one luaNumberTo<SGZOrder> around the argument read, and index 2 and default 0 are
// carried over.
const char* const kEnumConversion = " int z = ((SGZOrder) (int)  tolua_tonumber(tolua_S,2,0));\n";
// Only a single cast here, but to an integral type, so it also goes through luaNumberTo. Casts to
// float, as in the scale wrapper further down, stay plain casts.
const char* const kIntegralConversion =
    " unsigned char b = ((unsigned char)  tolua_tonumber(tolua_S,3,0));\n";
// The rewritten push passes tolua_ret without the cast to void*, so the called function receives
// the pointer with its own type.
const char* const kObjectPush =
    " toluafix_pushusertype_sgobject(tolua_S,(void*)tolua_ret,\"SGNode\");\n";
// The value argument is the name kAnswer, which the pass replaces by 42, the number from the
// #define in module.pkg.
const char* const kConstant = " tolua_constant(tolua_S,\"kAnswer\",kAnswer);\n";
const char* const kRenamedCall = " self->enter();\n";
// The plain form treats the result of toluafix_store_function as a pointer and reads through it.
// The rewritten line assigns the result to the int directly.
const char* const kHandler =
    " int handler = *((LUA_FUNCTION*)  toluafix_store_function(tolua_S,2,0));\n";
// The config does not mention SGShow. It appears only in module.pkg, on a class line marked as
// having no engine class, and its record must still be removed.
const char* const kRecordOfPending = " Mtolua_typeid(tolua_S,typeid(SGShow), \"SGShow\");\n";
const char* const kRecordByDesign =
    " Mtolua_typeid(tolua_S,typeid(SGTimeValue), \"SGTimeValue\");\n";
// Removed because the opaque list of the config names the type, with no second element in the
// entry.
const char* const kRecordOfOpaque = " Mtolua_typeid(tolua_S,typeid(SGOpaque), \"SGOpaque\");\n";
// The pass must put forgetBoundValue for index 1 in front of the delete, while self still points
// to a live object.
const char* const kDelete = " {\n  Mtolua_delete(self);\n }\n return 0;\n";
// Treated by a rewrite of its own, separate from the delete above: the delete is indented by a tab
// here and follows the read of self. The expected text keeps that tab.
const char* const kCollector = "\nstatic int tolua_collect_SGPoint (lua_State* tolua_S)\n{\n"
                               " SGPoint* self = (SGPoint*) tolua_tousertype(tolua_S,1,0);\n"
                               "\tMtolua_delete(self);\n\treturn 0;\n}\n";
// The same check, with deeper indentation, is also part of several longer samples below, which
// matters when one of them is cut out of the unit.
const char* const kUsertypeCheck = " !tolua_isusertype(tolua_S,1,\"SGNode\",0,&tolua_err) ||\n";
// A read of an SGLayer pointer becomes layerArgument, whereas the void* read further down becomes
// usertypeArgument; the type in the cast makes the difference.
const char* const kLayerRead =
    " SGLayer* layer = ((SGLayer*)  tolua_tousertype(tolua_S,2,0));\n";
const char* const kResultPush = " tolua_pushnumber(tolua_S,(lua_Number)tolua_ret);\n";
// The conversions above hold argument reads too, so leaving this line out fails nothing.
const char* const kArgumentRead = " void* object = tolua_tousertype(tolua_S,2,0);\n";
// An overload that hands a failed call on to the next one.
const char* const kHandingOnOverload =
    "\nstatic int tolua_Engine2d_SGNode_move01(lua_State* tolua_S)\n{\n"
    " if (\n"
    "     !tolua_isusertype(tolua_S,1,\"SGNode\",0,&tolua_err) ||\n"
    "     !tolua_isnumber(tolua_S,2,0,&tolua_err)\n"
    " )\n"
    "  goto tolua_lerror;\n"
    "tolua_lerror:\n"
    " return tolua_Engine2d_SGNode_move00(tolua_S);\n"
    "}\n";
// A function whose overloads take numbers or an object, with its registrations.
const char* const kNumbersOrObject =
    "\nstatic int tolua_Engine2d_SGNode_place00(lua_State* tolua_S)\n{\n"
    "#ifndef TOLUA_RELEASE\n"
    " tolua_Error tolua_err;\n"
    " if (\n"
    "     !tolua_isusertype(tolua_S,1,\"SGNode\",0,&tolua_err) ||\n"
    "     !tolua_isnumber(tolua_S,2,0,&tolua_err) ||\n"
    "     !tolua_isnumber(tolua_S,3,0,&tolua_err) ||\n"
    "     !tolua_isnoobj(tolua_S,4,&tolua_err)\n"
    " )\n"
    "  goto tolua_lerror;\n"
    " else\n"
    "#endif\n"
    " {\n"
    " }\n"
    " return 0;\n"
    "#ifndef TOLUA_RELEASE\n"
    " tolua_lerror:\n"
    " tolua_error(tolua_S,\"#ferror in function 'place'.\",&tolua_err);\n"
    " return 0;\n"
    "#endif\n"
    "}\n"
    "#endif //#ifndef TOLUA_DISABLE\n"
    "\nstatic int tolua_Engine2d_SGNode_place01(lua_State* tolua_S)\n{\n"
    " tolua_Error tolua_err;\n"
    " if (\n"
    "     !tolua_isusertype(tolua_S,1,\"SGNode\",0,&tolua_err) ||\n"
    "     !tolua_isusertype(tolua_S,2,\"const SGPoint\",0,&tolua_err) ||\n"
    "     !tolua_isnoobj(tolua_S,3,&tolua_err)\n"
    " )\n"
    "  goto tolua_lerror;\n"
    "tolua_lerror:\n"
    " return tolua_Engine2d_SGNode_place00(tolua_S);\n"
    "}\n"
    "#endif //#ifndef TOLUA_DISABLE\n"
    "  tolua_function(tolua_S,\"place\",tolua_Engine2d_SGNode_place00);\n"
    "  tolua_function(tolua_S,\"place\",tolua_Engine2d_SGNode_place01);\n";

// A variable and a read-only one.
const char* const kVariables =
    "  tolua_variable(tolua_S,\"x\",tolua_get_SGPoint_x,tolua_set_SGPoint_x);\n"
    "  tolua_variable(tolua_S,\"y\",tolua_get_SGPoint_y,NULL);\n";

// Two calls, one for nil and one for the type, that the pass merges into a single
// isNonNilUsertypeCached. It contains a usertype check too, so removing all of those means
// removing this sample as well.
const char* const kNonNilObjectCheck =
    "     (tolua_isvaluenil(tolua_S,2,&tolua_err) || "
    "!tolua_isusertype(tolua_S,2,\"const SGPoint\",0,&tolua_err)) ||\n";
// A wrapper that checks and reads a required number (read by its check) and an optional one.
const char* const kNumberReadByCheck =
    "\nstatic int tolua_Engine2d_SGNode_scale00(lua_State* tolua_S)\n{\n"
    " tolua_Error tolua_err;\n"
    " if (\n"
    "     !tolua_isnumber(tolua_S,2,0,&tolua_err) ||\n"
    "     !tolua_isnumber(tolua_S,3,1,&tolua_err)\n"
    " )\n"
    "  goto tolua_lerror;\n"
    " float scale = ((float)  tolua_tonumber(tolua_S,2,0));\n"
    " float skew = ((float)  tolua_tonumber(tolua_S,3,1));\n"
    " return 0;\n"
    "}\n";

// A method that checks self and reads it.
const char* const kSelfReadByCheck =
    "\nstatic int tolua_Engine2d_SGNode_getX00(lua_State* tolua_S)\n{\n"
    " tolua_Error tolua_err;\n"
    " if (\n"
    "     !tolua_isusertype(tolua_S,1,\"SGNode\",0,&tolua_err) ||\n"
    "     !tolua_isnoobj(tolua_S,2,&tolua_err)\n"
    " )\n"
    "  goto tolua_lerror;\n"
    " SGNode* self = (SGNode*)  tolua_tousertype(tolua_S,1,0);\n"
    " return 1;\n"
    "}\n";

// The smallest unit the pass accepts: it holds just the two pieces that must be found in every
// unit. Used as the second unit, it lets a test decide through the first one alone whether any
// other rewrite finds a match.
std::string header()
{
    return std::string("/*\n") + kTimestamp + "*/\n" + kOpenDeclaration;
}

// The result is no compilable C++, as statements stand outside any function. That is enough here,
// because the pass only reads and changes text.
std::string fullUnit()
{
    std::string text = header();
    // The order matters for kUsertypeCheck. Its text also occurs inside the longer samples,
    // indented further, and without() removes the first match it finds. Since the line of its own
    // stands ahead of them, it is the one removed, and the longer samples stay whole so that they
    // can be found and removed in turn.
    for (const char* line :
         {kEnumConversion, kIntegralConversion, kObjectPush, kConstant, kRenamedCall, kHandler,
          kRecordOfPending, kRecordByDesign, kRecordOfOpaque, kDelete, kCollector, kUsertypeCheck,
          kNonNilObjectCheck, kHandingOnOverload, kNumberReadByCheck, kNumbersOrObject,
          kSelfReadByCheck, kLayerRead, kResultPush, kArgumentRead, kVariables})
    {
        text += line;
    }
    return text;
}

// Takes the text by value, so the caller's unit stays complete for the next case. Only the first
// occurrence goes. A part that is not there is recorded as a failure and the text returned
// unchanged, which keeps a case from quietly testing a unit that was never altered.
std::string without(std::string text, const std::string& part)
{
    const std::size_t at = text.find(part);
    EXPECT_NE(at, std::string::npos) << part;
    return at == std::string::npos ? text : text.erase(at, part.size());
}

// SetUp provides the config and the package file, run writes the two raw units and starts the
// pass, and the tests then look at the status, the output or first.cpp and second.cpp. A test that
// needs another config writes it before calling run.
class PostGenerate : public testing::Test
{
protected:
    void SetUp() override
    {
        // No optionalRewrites entry here, so with this config each rewrite that finds nothing is
        // an error.
        writeText("config.lua", "return {unrecordedByDesign = {'SGTimeValue'}, "
                                   "opaque = {{'SGOpaque'}}, callRenames = {enter = 'onEnter'}}\n");
        writeText("module.pkg", "#define kAnswer 42\n"
                                   "class SGShow : public SGAction {}; // no engine class\n");
    }

    // Runs the pass on the two units; the exit status and what it printed.
    std::pair<int, std::string> run(const std::string& first, const std::string& second)
    {
        // The raw names differ from the output names, and the pass reports the raw ones, which is
        // what the failure cases search for.
        writeText("first_raw.cpp", first);
        writeText("second_raw.cpp", second);
        const std::string dir = folder.getPath().substr(0, folder.getPath().size() - 1);
        // After --units the files come in pairs, the raw input followed by the output for it:
        // first_raw.cpp to first.cpp, then second_raw.cpp to second.cpp. Error messages reach the
        // pipe through 2>&1.
        const std::string command = std::string(ENGINE2D_LUAJIT) + " " + ENGINE2D_BINDINGS_DIR +
                                    "/post_generate.lua " + dir + "/config.lua --packages " + dir +
                                    "/module.pkg --units " + dir + "/first_raw.cpp " + dir +
                                    "/first.cpp " + dir + "/second_raw.cpp " + dir +
                                    "/second.cpp 2>&1";
        std::string output;
        FILE* pipe = popen(command.c_str(), "r");
        if (pipe == nullptr)
        {
            // Recorded without leaving the test, since a function with a result cannot use ASSERT.
            // The -1 matches neither the 0 nor the 1 that the tests expect.
            ADD_FAILURE() << "popen " << command;
            return {-1, ""};
        }
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, pipe) != nullptr)
        {
            output += buffer;
        }
        const int status = pclose(pipe);
        // Only a normal end gives the exit code. A pass killed by a signal gives -1, so a crash is
        // not mistaken for the orderly failure with status 1.
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
    }

    void writeText(const std::string& name, const std::string& text)
    {
        folder.write(name, toBytes(text));
    }

    std::string readText(const std::string& name) const
    {
        const std::vector<uint8_t> bytes = folder.read(name);
        return std::string(bytes.begin(), bytes.end());
    }

    TempFolder folder;
};

// The first unit holds a match for each rewrite and the second only the header, so success also
// shows that most rewrites need a match in just one of the units.
TEST_F(PostGenerate, RewritesEveryUnit)
{
    const auto [status, output] = run(fullUnit(), header());
    ASSERT_EQ(status, 0) << output;
    const std::string first = readText("first.cpp");
    // The place strings together describe one chain. A call with two numbers is accepted by the
    // numbersFirst form. A call with a point fails its number check at index 2 and goes on to
    // place01, which takes it. A call with a string is refused there too and reaches place00,
    // whose tolua_error reports it. Were place00 to hand on as well, the chain would have no end.
    for (const char* expected :
         {"(engine2d::luaNumberTo<SGZOrder>(engine2d::numberArgument(tolua_S,2,0)))",
          "(engine2d::luaNumberTo<unsigned char>(engine2d::numberArgument(tolua_S,3,0)))",
          "engine2d::pushEngineObject(tolua_S,tolua_ret,\"SGNode\")",
          "tolua_constant(tolua_S,\"kAnswer\",42)", "self->onEnter()",
          "int handler = toluafix_store_function(tolua_S,2,0);",
          "engine2d::forgetBoundValue(tolua_S,1);\n  Mtolua_delete(self);",
          "engine2d::forgetBoundValue(tolua_S,1);\n\tMtolua_delete(self);\n\treturn 0;",
          "engine2d::isUsertypeCached(cache,tolua_S,1,\"SGNode\",0,&tolua_err)",
          "void* object = engine2d::usertypeArgument(tolua_S,2,0);",
          "engine2d::pushNumberResult(tolua_S,(lua_Number)tolua_ret);",
          "SGLayer* layer = (engine2d::layerArgument(tolua_S,2));",
          // the handing-on overload's self check moved behind its argument check
          "!engine2d::isNumberArgument(tolua_S,2,0,&tolua_err) ||\n     !([&] { static "
          "engine2d::UsertypeCheckCache cache; return "
          "engine2d::isUsertypeCached(cache,tolua_S,1,\"SGNode\",0,&tolua_err); }())\n )",
          "(!([&] { static engine2d::UsertypeCheckCache cache; return "
          "engine2d::isNonNilUsertypeCached(cache,tolua_S,2,\"const SGPoint\",0,&tolua_err); "
          "}()))",
          // the required number is read by its check, the optional one as before
          " tolua_Error tolua_err;\n lua_Number number2 = 0;\n",
          "!engine2d::readNumberArgument(tolua_S,2,&tolua_err,number2) ||\n"
          "     !engine2d::isNumberArgument(tolua_S,3,1,&tolua_err)\n",
          "float scale = ((float)  number2);",
          "float skew = ((float)  engine2d::numberArgument(tolua_S,3,1));",
          // the numbers form enters the function, always checked, and hands anything else to
          // the overload tried first, whose chain ends in the numbers form's report
          "tolua_function(tolua_S,\"place\","
          "engine2d::guarded<tolua_Engine2d_SGNode_place_numbersFirst>);",
          "\n  goto tolua_lerror;\n else\n {\n }\n return 0;\n tolua_lerror:\n"
          " return tolua_Engine2d_SGNode_place01(tolua_S);\n}\n",
          "tolua_lerror:\n return tolua_Engine2d_SGNode_place00(tolua_S);",
          "tolua_error(tolua_S,\"#ferror in function 'place'.\",&tolua_err);",
          // self is read by its check; a check without a read (place00) stays as it was
          " tolua_Error tolua_err;\n void* object1 = nullptr;\n",
          "engine2d::readUsertypeCached(cache,tolua_S,1,\"SGNode\",0,&tolua_err,object1)",
          "SGNode* self = (SGNode*)  object1;",
          // every function and variable is registered guarded
          "tolua_function(tolua_S,\"place\",engine2d::guarded<tolua_Engine2d_SGNode_place00>);",
          "tolua_variable(tolua_S,\"x\",engine2d::guarded<tolua_get_SGPoint_x>,"
          "engine2d::guarded<tolua_set_SGPoint_x>);",
          "tolua_variable(tolua_S,\"y\",engine2d::guarded<tolua_get_SGPoint_y>,NULL);"})
    {
        EXPECT_NE(first.find(expected), std::string::npos) << expected << " in\n" << first;
    }
    // Searching for the new forms cannot show that the old records and header lines are gone, so
    // they are looked for separately.
    for (const char* gone : {"typeid(SGShow)", "typeid(SGTimeValue)", "typeid(SGOpaque)",
                             "Generated automatically", "tolua_Engine2d_open"})
    {
        EXPECT_EQ(first.find(gone), std::string::npos) << gone;
    }
    // Compared as a whole, not searched: with nothing but the header to work on, the pass may take
    // out the two pieces and must add nothing.
    EXPECT_EQ(readText("second.cpp"), "/*\n*/\n");
}

// In each case one rewrite is left without a match, and the pass must exit with 1, quote that
// rewrite by name and list the units it looked in.
TEST_F(PostGenerate, FailsNamingARewriteThatMatchesNothing)
{
    // rewrite must be spelled exactly as the pass prints it between quotes; files is a part of the
    // unit list that follows.
    struct Case
    {
        const char* rewrite;
        std::string first;
        std::string second;
        const char* files;
    };
    const std::string first = fullUnit();
    // A sample may feed several rewrites, so some cases cut out more than one. Usertype checks
    // occur in five samples, and leaving any of them in would give that rewrite a match and let it
    // succeed. Such a cut can starve other rewrites too, so the test only asks that the named
    // message is somewhere in the output. In the files column, the comma after first_raw.cpp and
    // the line break after second_raw.cpp show where a name stands in the list.
    const Case cases[] = {
        {"enum conversions", without(first, kEnumConversion), header(), "first_raw.cpp, "},
        {"integral conversions", without(first, kIntegralConversion), header(), "first_raw"},
        {"engine object pushes", without(first, kObjectPush), header(), "first_raw"},
        {"constant values", without(first, kConstant), header(), "first_raw"},
        {"call of enter", without(first, kRenamedCall), header(), "first_raw"},
        {"handler arguments", without(first, kHandler), header(), "first_raw"},
        {"type record of SGShow", without(first, kRecordOfPending), header(), "first_raw"},
        {"type record of SGTimeValue", without(first, kRecordByDesign), header(), "first_raw"},
        {"type record of SGOpaque", without(first, kRecordOfOpaque), header(), "first_raw"},
        {"deletes", without(first, kDelete), header(), "second_raw.cpp\n"},
        {"collectors", without(first, kCollector), header(), "second_raw.cpp\n"},
        {"usertype checks",
         without(without(without(without(without(first, kUsertypeCheck), kHandingOnOverload),
                                 kNonNilObjectCheck),
                         kNumbersOrObject),
                 kSelfReadByCheck),
         header(), "second_raw.cpp\n"},
        {"object checks refusing nil", without(first, kNonNilObjectCheck), header(),
         "second_raw.cpp\n"},
        {"self checks of handing-on overloads",
         without(without(first, kHandingOnOverload), kNumbersOrObject), header(),
         "second_raw.cpp\n"},
        {"layer arguments", without(first, kLayerRead), header(), "second_raw.cpp\n"},
        {"number reads by their checks",
         without(without(first, kNumberReadByCheck), kNumbersOrObject), header(),
         "second_raw.cpp\n"},
        {"numbers forms entered first", without(first, kNumbersOrObject), header(),
         "second_raw.cpp\n"},
        {"self reads by their checks", without(first, kSelfReadByCheck), header(),
         "second_raw.cpp\n"},
        {"guarded variables", without(first, kVariables), header(), "second_raw.cpp\n"},
        // Rewrites of every unit name the one unit they missed.
        {"timestamp", first, without(header(), kTimestamp), "/second_raw.cpp\n"},
        {"open function declaration", first, without(header(), kOpenDeclaration),
         "/second_raw.cpp\n"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.rewrite);
        const auto [status, output] = run(c.first, c.second);
        // Exactly 1, the status the pass uses for its own errors, and not just any failure.
        EXPECT_EQ(status, 1);
        // The quotes on both sides make the name match in full, so a longer name that merely
        // contains the same words does not count.
        EXPECT_NE(output.find(std::string("post_generate: rewrite '") + c.rewrite +
                              "' matched nothing in "),
                  std::string::npos)
            << output;
        EXPECT_NE(output.find(c.files), std::string::npos) << output;
    }
}

// The entry in optionalRewrites uses the same name that the error message would print for the
// rewrite.
TEST_F(PostGenerate, ARewriteTheConfigListsAsOptionalMayMatchNothing)
{
    // Replaces the file from SetUp and has to come before run, because the pass reads the config
    // when it starts.
    writeText("config.lua", "return {unrecordedByDesign = {'SGTimeValue'}, "
                            "opaque = {{'SGOpaque'}}, callRenames = {enter = 'onEnter'}, "
                            "optionalRewrites = {'handler arguments'}}\n");
    const auto [status, output] = run(without(fullUnit(), kHandler), header());
    EXPECT_EQ(status, 0) << output;
    // Listing one rewrite leaves the others required.
    const auto [otherStatus, otherOutput] = run(without(fullUnit(), kEnumConversion), header());
    // The config with the optional entry is still in the folder, and this unit has its handler
    // line again, so the missing enum conversion is what must make the run fail.
    EXPECT_EQ(otherStatus, 1) << otherOutput;
}

// SGShow is a type whose record the pass removes anyway, so this also shows that the duplicate is
// noticed in spite of the removal.
TEST_F(PostGenerate, FailsOnATypeRecordedByTwoUnits)
{
    // The first unit already contains the SGShow record, and appending the same line to the header
    // gives the second unit one too.
    const auto [status, output] = run(fullUnit(), header() + kRecordOfPending);
    EXPECT_EQ(status, 1);
    EXPECT_NE(output.find("the type SGShow is registered by more than one unit"), std::string::npos)
        << output;
}

} // namespace
